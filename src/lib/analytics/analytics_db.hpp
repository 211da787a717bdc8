#pragma once

#include "lib/analytics/orm.hpp"

#include <nlohmann/json.hpp>

#include <chrono>

namespace quillo {

/// The records that wait for the analytics service, oldest first, in the table `analytics`.
class AnalyticsDb {
public:
    static constexpr std::size_t longestRecord = 100000;
    static constexpr int batchSize = 100;

    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    using Block =
        std::function<void(const std::vector<nlohmann::json>& records, const std::vector<std::int64_t>& ids)>;

    AnalyticsDb(Database& db, Logger& logger, WallClock clock);

    void init() { createTable(); }

    /// Rebuilds a table of another layout, losing its rows; makes it when it is missing. A damaged file is
    /// moved aside, under ".damaged-" and the time, for a new one, and the move is written to the crash log.
    void createTable();

    /// Queues the record, or "too_long" in its place. Throws an `SqlError` when it could not be stored.
    void addData(const nlohmann::json& record = nlohmann::json::object());

    /// Hands the oldest records with their ids to the block; false when none wait. A row that holds no JSON
    /// record is deleted on the way, so that it cannot hold up the rest.
    bool batch(const Block& block);

    void batchSuccess(const std::vector<std::int64_t>& ids) { orm_.deleteByIds(ids); }

    /// The rows stay for a later batch.
    void batchFail(const std::vector<std::int64_t>&) {}

    Orm& orm() { return orm_; }

private:
    std::int64_t wallSeconds() const;
    bool damaged();

    Orm orm_;
    Logger& logger_;
    WallClock clock_;
};

} // namespace quillo
