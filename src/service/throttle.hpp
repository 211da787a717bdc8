#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace service {

struct ThrottleRules {
    int freeFailures = 5;              ///< Before the first wait.
    std::chrono::seconds firstWait{1}; ///< After the last free failure; it doubles with each further one.
    std::chrono::seconds longestWait{15 * 60};
    std::chrono::seconds forgetAfter{24 * 60 * 60}; ///< A count is dropped this long after its last failure.
    bool successClears = true;
    std::size_t largestTable = 10'000; ///< Keys kept at most; the stalest go first.
};

enum class Outcome { failed, succeeded, withdrawn };

/// Counts failed attempts under each key, and makes each attempt after the free failures wait for a time
/// that grows. Past the free failures, one attempt is let through at a time, so that parallel requests get
/// no more guesses than one after the other. Safe on any thread.
class Throttle {
public:
    using Time = std::chrono::system_clock::time_point;

    explicit Throttle(ThrottleRules rules);

    /// Nothing when an attempt may go ahead now, which the caller must then settle; else how long to wait.
    std::optional<std::chrono::seconds> admit(const std::string& key, Time now);
    void settle(const std::string& key, Time now, Outcome outcome);
    void forget(const std::string& key);

private:
    struct Entry {
        int failures = 0;
        int pending = 0; ///< Admitted and not yet settled.
        Time lastFailure;
        Time waitUntil;
    };

    Entry& entry(const std::string& key, Time now);
    std::chrono::seconds waitAfter(int failures) const;

    ThrottleRules rules_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace service
