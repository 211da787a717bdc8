#pragma once

#include "lib/analytics/analytics_settings.hpp"
#include "lib/analytics/outside_services.hpp"

#include <optional>

namespace quillo {

/// Sends the attribution service the token of each event that has one, and keeps the advertising id.
class AdjustAnalytics {
public:
    AdjustAnalytics(AttributionClient& client, const AdjustSettings& settings, bool sandbox, Logger& logger)
        : client_(client), settings_(settings), sandbox_(sandbox), logger_(logger) {}

    void init();
    void logEvent(const std::string& action);
    const std::optional<std::string>& getAdvertisingId() const { return advertisingId_; }

private:
    AttributionClient& client_;
    const AdjustSettings& settings_;
    bool sandbox_;
    Logger& logger_;
    std::optional<std::string> advertisingId_;
};

} // namespace quillo
