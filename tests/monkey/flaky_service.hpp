#pragma once

#include "service/family_service.hpp"
#include "support/temp_folder.hpp"

#include <httplib.h>

#include <mutex>
#include <random>
#include <thread>

namespace monkey {

/// The real family service behind a loopback door that spoils a share of the requests: some get status 500,
/// some lose their connection halfway through the reply, some wait before they are passed on.
class FlakyService {
public:
    FlakyService(std::uint64_t seed, double failureShare);
    ~FlakyService();
    FlakyService(const FlakyService&) = delete;
    FlakyService& operator=(const FlakyService&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    struct Counts {
        int passed = 0;
        int failed = 0;
        int dropped = 0;
        int slowed = 0;
    };
    Counts counts() const;

private:
    enum class Fate { pass, fail, drop, slow };
    Fate draw(std::chrono::milliseconds& delay);
    void forward(const httplib::Request& request, httplib::Response& response) const;

    support::TempFolder data_;
    service::FamilyService real_{{.data = data_.path()}};
    double failureShare_;
    mutable std::mutex mutex_;
    std::mt19937_64 random_;
    Counts counts_;
    httplib::Server server_;
    int port_ = 0;
    std::jthread thread_;
};

} // namespace monkey
