#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace service {

/// A parent account that the service makes when its data has none of that address.
struct ReadyParent {
    std::string name;
    std::string email;
};

struct ServiceOptions {
    std::filesystem::path data; ///< Holds the databases and the outbox; made, private, when missing.
    std::string address = "127.0.0.1";
    int port = 0; ///< 0 takes any free port.
    /// The time that reset tokens and birth years are measured by; tests turn it.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };
    /// Gets a line for each request: its method, path and status, never its query or body. It is called on
    /// the service's threads. Nothing is logged without it.
    std::function<void(const std::string&)> log;
    /// The most analytics records kept, and the most bytes of their JSON texts; the oldest go first.
    std::size_t analyticsLimit = 200'000;
    std::size_t analyticsBytes = std::size_t{32} * 1024 * 1024;
    /// For a development run that asks for reset tokens for a known address. Its password is random, so
    /// nobody can sign in as this parent.
    std::optional<ReadyParent> readyParent;
};

/// The family and analytics service. It serves on threads of its own for as long as it lives.
class FamilyService {
public:
    /// Throws std::runtime_error when its data cannot be opened or the port cannot be had.
    explicit FamilyService(ServiceOptions options);
    ~FamilyService();
    FamilyService(const FamilyService&) = delete;
    FamilyService& operator=(const FamilyService&) = delete;

    int port() const;

    /// Such as "http://127.0.0.1:40123".
    std::string url() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace service
