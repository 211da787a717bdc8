#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace quillo {

class AnalyticsController;

/// What the hub and its characters report, under the hub's activity key.
class MetagameAnalyticsInterceptor {
public:
    /// Throws when the key is empty.
    MetagameAnalyticsInterceptor(AnalyticsController& analytics, std::string hubKey);

    void start();
    void leave();
    void swipe();

    /// `counts` such as {"successes": 1} or {"penalties": 1}.
    void drag(const std::string& element, const nlohmann::json& counts = nlohmann::json::object());
    void tap(const std::string& element, const nlohmann::json& extra = nlohmann::json::object());
    void interaction(const std::optional<std::string>& element, const std::string& type,
                     nlohmann::json extra);

private:
    AnalyticsController& analytics_;
    std::string hubKey_;
};

} // namespace quillo
