/*
 * Stands in for four outside services by writing calls to the app's logger, on a channel for each
 * service. The classes are local to this file and reached through the factory at the end, which
 * hands them out behind their abstract client types. The keys, tokens and ids given to the start
 * and install calls are not logged, whereas event names, parameters and user attributes are
 * written out. All four hold the same logger by reference, so it must outlive them.
 */
#include "lib/analytics/outside_services.hpp"

#include "lib/utils/logger.hpp"

namespace quillo {
namespace {

class LoggingUsageAnalytics final : public UsageAnalyticsClient {
public:
    explicit LoggingUsageAnalytics(Logger& logger) : logger_(logger) {}
    void start(const std::string&) override { logger_.print("flurry", "started"); }
    void logEvent(const std::string& name, const nlohmann::json& parameters) override {
        logger_.print("flurry", "event", name, parameters);
    }

private:
    Logger& logger_;
};

/// It has no service to ask, so no identifier ever comes.
class LoggingAttribution final : public AttributionClient {
public:
    explicit LoggingAttribution(Logger& logger) : logger_(logger) {}
    void start(const std::string&, bool sandbox) override {
        logger_.print("adjust", "started, sandbox:", sandbox);
    }
    // The listener is dropped without a call, so a caller must not hold up other work until it
    // answers.
    void requestAdvertisingId(std::function<void(const nlohmann::json&)>) override {}
    void trackEvent(const std::string& eventToken) override { logger_.print("adjust", "event", eventToken); }

private:
    Logger& logger_;
};

class LoggingEngagement final : public EngagementClient {
public:
    explicit LoggingEngagement(Logger& logger) : logger_(logger) {}
    void start(const std::string&, const std::string&) override { logger_.print("leanplum", "started"); }
    void track(const std::string& action) override { logger_.print("leanplum", "event", action); }
    void setUserAttributes(const nlohmann::json& attributes) override {
        logger_.print("leanplum", "attributes", attributes);
    }
    void requestNotifications() override { logger_.print("leanplum", "notifications requested"); }

private:
    Logger& logger_;
};

class LoggingInstallTracker final : public InstallTracker {
public:
    explicit LoggingInstallTracker(Logger& logger) : logger_(logger) {}
    void reportInstall(const std::string&) override { logger_.print("facebook", "install reported"); }

private:
    Logger& logger_;
};

} // namespace

OutsideServices OutsideServices::loggingOnly(Logger& logger) {
    // The values fill the struct's members in the order of their declaration, so a client added
    // there needs its place here too.
    return {std::make_unique<LoggingUsageAnalytics>(logger), std::make_unique<LoggingAttribution>(logger),
            std::make_unique<LoggingEngagement>(logger), std::make_unique<LoggingInstallTracker>(logger)};
}

} // namespace quillo
