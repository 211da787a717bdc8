#pragma once

#include "service/family_service.hpp"
#include "support/temp_folder.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace service_test {

struct Answer {
    int status = 0;
    std::string text;
    nlohmann::json body;    ///< Null when the text is not JSON.
    std::string retryAfter; ///< The header, when it came.
};

/// A service on a loopback port with its data in a fresh folder, reached over HTTP, on a clock that moves
/// only when it is turned.
class ServiceTest : public testing::Test {
protected:
    ServiceTest() { start(); }

    void start(service::ServiceOptions options = {});
    void stop() { service_.reset(); }
    int port() const { return service_->port(); }

    Answer send(const std::string& method, const std::string& path, const std::string& body = "");
    Answer get(const std::string& path) { return send("GET", path); }
    Answer post(const std::string& path, const nlohmann::json& body) {
        return send("POST", path, body.dump());
    }
    Answer put(const std::string& path, const nlohmann::json& body) { return send("PUT", path, body.dump()); }
    Answer remove(const std::string& path) { return send("DELETE", path); }

    /// Signs up a parent, who must be accepted, and returns the reply.
    nlohmann::json signUp(const std::string& email, const std::string& password,
                          const std::vector<nlohmann::json>& kids = {});
    Answer signIn(const std::string& email, const std::string& password);

    /// Such as "?email=a%40b.c&password=p".
    static std::string as(const std::string& email, const std::string& password);

    void turnClock(std::chrono::seconds by) { turned_ += by.count(); }
    std::vector<std::string> logged() const;

    /// The mails in the outbox, oldest first.
    std::vector<std::string> mails() const;

    /// The reset token in a mail.
    static std::string tokenIn(const std::string& mail);

    /// Mid-June 2030, so birth years from 1830 to 2030 are accepted.
    static std::chrono::system_clock::time_point startTime();

    support::TempFolder folder;

private:
    std::atomic<std::int64_t> turned_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
    std::optional<service::FamilyService> service_;
};

/// A child's record.
nlohmann::json kid(const std::string& nickname, const std::string& gender = "F", int year = 2026,
                   int month = 5);

/// The keys of a JSON object.
std::vector<std::string> keysOf(const nlohmann::json& object);

} // namespace service_test
