#pragma once

#include "service/family_service.hpp"
#include "support/temp_folder.hpp"

#include <mutex>
#include <string>
#include <vector>

namespace support {

/// The family service that the app carries, on loopback in a folder of its own, noting each request.
class LoggedService {
public:
    LoggedService();

    std::string url() const { return service_.url(); }

    /// What it was asked of parents and children, as "POST /kids.json 201", since the start or the last take.
    std::vector<std::string> familyRequests() const;
    std::vector<std::string> takeFamilyRequests();

private:
    TempFolder data_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    service::FamilyService service_;
};

} // namespace support
