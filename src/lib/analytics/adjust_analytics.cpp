#include "lib/analytics/adjust_analytics.hpp"

#include "lib/utils/logger.hpp"
#include "lib/utils/to_text.hpp"

namespace quillo {

void AdjustAnalytics::init() {
    logger_.print("analytics", "Adjust:init() start, sandbox:", sandbox_);
    client_.start(settings_.appToken, sandbox_);
    client_.requestAdvertisingId([this](const nlohmann::json& answer) {
        const nlohmann::json& id =
            answer.is_object() ? answer.value("advertisingId", nlohmann::json()) : answer;
        if (id.is_null())
            advertisingId_.reset();
        else
            advertisingId_ = toText(id);
    });
    logger_.print("analytics", "Adjust:init() done");
}

void AdjustAnalytics::logEvent(const std::string& action) {
    const auto token = settings_.eventTokens.find(action);
    if (token == settings_.eventTokens.end()) {
        logger_.print("analytics", "Adjust token not found for", action);
        return;
    }
    logger_.print("analytics", "Adjust log event", action, token->second);
    client_.trackEvent(token->second);
}

} // namespace quillo
