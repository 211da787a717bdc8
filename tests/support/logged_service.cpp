/*
 * Collects the service's log lines under a mutex and picks out those about parents and kids.
 */
#include "support/logged_service.hpp"

namespace support {

// The folder, mutex and list are declared before service_, so they exist by the time it can log
// and outlive it.
LoggedService::LoggedService()
    : service_({.data = data_.path(), .log = [this](const std::string& line) {
                    const std::scoped_lock lock(mutex_);
                    lines_.push_back(line);
                }}) {}

std::vector<std::string> LoggedService::familyRequests() const {
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> family;
    for (const std::string& line : lines_)
        if (line.find(" /parents") != std::string::npos || line.find(" /kids") != std::string::npos)
            family.push_back(line);
    return family;
}

std::vector<std::string> LoggedService::takeFamilyRequests() {
    std::vector<std::string> family = familyRequests();
    const std::scoped_lock lock(mutex_);
    lines_.clear();
    return family;
}

} // namespace support
