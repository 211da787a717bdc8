#pragma once

#include "lib/analytics/analytics_settings.hpp"
#include "lib/analytics/outside_services.hpp"

#include <map>
#include <optional>

namespace quillo {

class AppCredentials;

/// Tells the engagement service what happens, and which activity the child plays most in this run.
class LeanplumController {
public:
    LeanplumController(EngagementClient& client, const AnalyticsSettings& settings, bool isAndroid,
                       const AppCredentials& credentials, Logger& logger)
        : client_(client),
          settings_(settings),
          isAndroid_(isAndroid),
          credentials_(credentials),
          logger_(logger) {}

    /// On Android the client comes started.
    void init();
    void requestNotifications();
    void track(const std::string& action, const nlohmann::json& record);

    nlohmann::json baseUserAttributes() const;
    void trackGreatestActivity(const nlohmann::json& record);

    /// The activity with the greatest total, which must be above 0; the first of equals wins.
    std::optional<std::pair<std::string, double>> greatestActivity() const;

private:
    EngagementClient& client_;
    const AnalyticsSettings& settings_;
    bool isAndroid_;
    const AppCredentials& credentials_;
    Logger& logger_;
    std::map<std::string, double> totals_;
};

} // namespace quillo
