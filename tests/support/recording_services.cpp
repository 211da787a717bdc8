/*
 * Stands in for the app's outside services with clients that write each request into one shared
 * `ServiceCalls` and contact nobody. Each client holds only a reference to that record, so a test
 * can read it while the app owns the clients. Starts and later requests to a client share a list
 * where both are text, which keeps their order.
 */
#include "support/recording_services.hpp"

namespace support {
namespace {

using nlohmann::json;

// Names and parameters go to separate lists. A start adds a name but no parameters, so after one
// start and one event `usageAnalytics` holds two entries and `usageRecords` one.
class Usage final : public quillo::UsageAnalyticsClient {
public:
    explicit Usage(ServiceCalls& calls) : calls_(calls) {}
    void start(const std::string& key) override { calls_.usageAnalytics.push_back("start " + key); }
    void logEvent(const std::string& name, const json& parameters) override {
        calls_.usageAnalytics.push_back(name);
        calls_.usageRecords.push_back(parameters);
    }

private:
    ServiceCalls& calls_;
};

class Attribution final : public quillo::AttributionClient {
public:
    explicit Attribution(ServiceCalls& calls) : calls_(calls) {}
    void start(const std::string& token, bool sandbox) override {
        // A sandbox start with token "t" is noted as "start t sandbox".
        calls_.attribution.push_back("start " + token + (sandbox ? " sandbox" : ""));
    }
    void requestAdvertisingId(std::function<void(const json&)> listener) override {
        // The listener is kept and not called, so the test decides when the answer arrives, if at
        // all. A second request replaces the first listener.
        calls_.advertisingIdListener = std::move(listener);
    }
    void trackEvent(const std::string& eventToken) override { calls_.attribution.push_back(eventToken); }

private:
    ServiceCalls& calls_;
};

// Actions and the request for notifications share one list, so an action named "notifications"
// would look the same as that request.
class Engagement final : public quillo::EngagementClient {
public:
    explicit Engagement(ServiceCalls& calls) : calls_(calls) {}
    void start(const std::string& appId, const std::string& key) override {
        calls_.engagement.push_back("start " + appId + " " + key);
    }
    void track(const std::string& action) override { calls_.engagement.push_back(action); }
    void setUserAttributes(const json& attributes) override { calls_.userAttributes.push_back(attributes); }
    void requestNotifications() override { calls_.engagement.emplace_back("notifications"); }

private:
    ServiceCalls& calls_;
};

class Installs final : public quillo::InstallTracker {
public:
    explicit Installs(ServiceCalls& calls) : calls_(calls) {}
    void reportInstall(const std::string& appId) override { calls_.installs.push_back(appId); }

private:
    ServiceCalls& calls_;
};

} // namespace

quillo::OutsideServices recordingServices(ServiceCalls& calls) {
    // The order follows the members of `OutsideServices`, since they are filled by position.
    return {std::make_unique<Usage>(calls), std::make_unique<Attribution>(calls),
            std::make_unique<Engagement>(calls), std::make_unique<Installs>(calls)};
}

} // namespace support
