#pragma once

#include "service/database.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace service {

/// What the analytics store keeps at most: anyone who reaches the service may send records, so they are
/// bounded by their bytes as well as by their count.
struct AnalyticsLimits {
    std::size_t records = 0;
    std::size_t bytes = 0; ///< Of the records' JSON texts.
};

/// Analytics records as the game sent them, with the time they came, in one SQLite file within its limits.
/// Safe on any thread.
class AnalyticsStore {
public:
    AnalyticsStore(const std::filesystem::path& file, AnalyticsLimits limits);

    /// Keeps the records, each a JSON text, and drops the oldest beyond the limits, the oldest of these
    /// records among them.
    void add(const std::vector<std::string>& records, std::int64_t receivedAt);

private:
    struct Held {
        std::int64_t records = 0;
        std::int64_t bytes = 0;
    };

    Held held();
    Held dropOldest(Held kept, Held room);

    std::mutex mutex_;
    Database database_;
    Held limits_;
    /// Counted at the first batch rather than at the start, which the game waits for.
    std::optional<Held> held_;
};

} // namespace service
