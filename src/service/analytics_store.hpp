#pragma once

#include "service/database.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace service {

/// Analytics records as the game sent them, with the time they came, in one SQLite file that keeps at most
/// `limit` of them. Safe on any thread.
class AnalyticsStore {
public:
    AnalyticsStore(const std::filesystem::path& file, std::size_t limit);

    /// Keeps the records, each a JSON text, and drops the oldest beyond the limit.
    void add(const std::vector<std::string>& records, std::int64_t receivedAt);

private:
    std::mutex mutex_;
    Database database_;
    std::int64_t limit_;
};

} // namespace service
