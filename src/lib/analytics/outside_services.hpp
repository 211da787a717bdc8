#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace quillo {

class Logger;

/// The usage-analytics service's client.
class UsageAnalyticsClient {
public:
    virtual ~UsageAnalyticsClient() = default;
    virtual void start(const std::string& apiKey) = 0;
    virtual void logEvent(const std::string& name, const nlohmann::json& parameters) = 0;
};

/// The attribution service's client.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    virtual void start(const std::string& appToken, bool sandbox) = 0;

    /// The listener hears the identifier, or a record holding it as `advertisingId`, whenever it comes.
    virtual void requestAdvertisingId(std::function<void(const nlohmann::json&)> listener) = 0;
    virtual void trackEvent(const std::string& eventToken) = 0;
};

/// The engagement service's client.
class EngagementClient {
public:
    virtual ~EngagementClient() = default;
    virtual void start(const std::string& appId, const std::string& accessKey) = 0;
    virtual void track(const std::string& action) = 0;
    virtual void setUserAttributes(const nlohmann::json& attributes) = 0;
    virtual void requestNotifications() = 0;
};

/// The social network's install tracker.
class InstallTracker {
public:
    virtual ~InstallTracker() = default;
    virtual void reportInstall(const std::string& appId) = 0;
};

/// The clients that the app talks to. Those it ships only write to the log, each on its own channel, so that
/// nothing about a child leaves the device unless a deployment brings real ones.
struct OutsideServices {
    std::unique_ptr<UsageAnalyticsClient> usageAnalytics;
    std::unique_ptr<AttributionClient> attribution;
    std::unique_ptr<EngagementClient> engagement;
    std::unique_ptr<InstallTracker> installTracker;

    static OutsideServices loggingOnly(Logger& logger);
};

} // namespace quillo
