#pragma once

#include "lib/analytics/outside_services.hpp"

#include <vector>

namespace support {

/// Outside clients that note what the app asks of them.
struct ServiceCalls {
    std::vector<std::string> usageAnalytics;
    std::vector<nlohmann::json> usageRecords;
    std::vector<std::string> attribution;
    std::vector<std::string> engagement;
    std::vector<nlohmann::json> userAttributes;
    std::vector<std::string> installs;
    std::function<void(const nlohmann::json&)> advertisingIdListener;
};

/// Clients for the app that write into `calls`, which must outlive them.
quillo::OutsideServices recordingServices(ServiceCalls& calls);

} // namespace support
