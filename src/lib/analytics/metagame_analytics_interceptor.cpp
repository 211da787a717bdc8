/*
 * Reports the hub as an activity without level or trial, with swipes, drags and taps all going
 * through interaction, which adds the element and type to the data.
 */
#include "lib/analytics/metagame_analytics_interceptor.hpp"

#include "lib/analytics/analytics_controller.hpp"

namespace quillo {

using nlohmann::json;

MetagameAnalyticsInterceptor::MetagameAnalyticsInterceptor(AnalyticsController& analytics, std::string hubKey)
    : analytics_(analytics), hubKey_(std::move(hubKey)) {
    // Tests the member, because the parameter has been moved from by now.
    if (hubKey_.empty())
        throw std::invalid_argument("activityKey not defined");
}

void MetagameAnalyticsInterceptor::start() {
    analytics_.activityStart(hubKey_, std::nullopt, std::nullopt);
}

void MetagameAnalyticsInterceptor::leave() {
    analytics_.activityLeave(hubKey_, std::nullopt, std::nullopt, json::object());
}

void MetagameAnalyticsInterceptor::swipe() {
    interaction(std::nullopt, "swipe", json::object());
}

void MetagameAnalyticsInterceptor::drag(const std::string& element, const json& counts) {
    interaction(element, "drag", counts);
}

void MetagameAnalyticsInterceptor::tap(const std::string& element, const json& extra) {
    interaction(element, "tap", extra);
}

void MetagameAnalyticsInterceptor::interaction(const std::optional<std::string>& element,
                                               const std::string& type, json extra) {
    // Setting a key on an array, number or text would throw, so anything but an object is replaced
    // by an empty one.
    if (!extra.is_object())
        extra = json::object();
    if (element)
        extra["element"] = *element;
    // Set last, so it wins over a "type" from the caller: tapping "door" with {"type": "x"}
    // reports {"element": "door", "type": "tap"}.
    extra["type"] = type;
    analytics_.activityInteraction(hubKey_, std::nullopt, std::nullopt, extra);
}

} // namespace quillo
