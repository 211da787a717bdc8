#pragma once

#include "lib/analytics/analytics_db.hpp"
#include "lib/rest/restua.hpp"

namespace quillo {

/// Posts the queue to the analytics service in batches, oldest first, and deletes what it accepted. Uploads
/// start only when a record is queued, and not too often.
class AnalyticsRemote {
public:
    static constexpr std::int64_t leastGap = 5; ///< Seconds between two starts.
    static constexpr std::int64_t backOff = 60; ///< Seconds after a failure, or a start still unanswered.

    using WallClock = AnalyticsDb::WallClock;
    using Problem = std::function<void(const std::exception&)>;

    /// `onProblem` hears a failure of the queue, which ends that upload as a failed post would.
    AnalyticsRemote(Restua& restua, AnalyticsDb& db, std::string site, WallClock clock, Problem onProblem);

    const Resource& resource() const { return resource_; }

    void triggerPut();

    /// Posts one batch and, once it is accepted, the next.
    void batchPut();

private:
    std::int64_t now() const;
    void failed();

    Restua& restua_;
    AnalyticsDb& db_;
    Resource resource_;
    WallClock clock_;
    Problem onProblem_;
    std::optional<std::int64_t> lastStart_;
    std::optional<std::int64_t> lastFailure_;
    bool inFlight_ = false;
};

} // namespace quillo
