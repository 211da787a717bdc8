/*
 * Drains the queue to the service, one batch at a time. triggerPut decides whether an upload may
 * start now, and batchPut posts a batch whose answer deletes the rows and calls batchPut again.
 * The chain ends when the queue is empty or something fails, and a later triggerPut starts a new
 * one.
 */
#include "lib/analytics/analytics_remote.hpp"

namespace quillo {

using nlohmann::json;

AnalyticsRemote::AnalyticsRemote(Restua& restua, AnalyticsDb& db, std::string site, WallClock clock,
                                 Problem onProblem)
    : restua_(restua),
      db_(db),
      resource_{.entityName = "analytic",
                .collectionName = "analytics",
                .site = [site = std::move(site)] { return site; }},
      clock_(std::move(clock)),
      onProblem_(std::move(onProblem)) {}

void AnalyticsRemote::triggerPut() {
    const std::int64_t time = now();
    const auto within = [&](const std::optional<std::int64_t>& moment, std::int64_t seconds) {
        return moment && time - *moment < seconds;
    };
    // After a start at second 100 with no answer, calls at 103 and 159 return and one at 160 goes
    // ahead. A moment not yet set blocks nothing, so the first call passes.
    if ((inFlight_ && within(lastStart_, backOff)) || within(lastStart_, leastGap) ||
        within(lastFailure_, backOff))
        return;
    batchPut();
}

void AnalyticsRemote::batchPut() {
    lastStart_ = now();
    inFlight_ = true;
    try {
        const bool any =
            db_.batch([this](const std::vector<json>& records, const std::vector<std::int64_t>& ids) {
                // The answer may come after the batch's lists are gone, so the callback keeps its
                // own copy of the ids.
                restua_.post(restua_.collectionUrl(resource_), {{"analytics", records}},
                             [this, ids](const RestResult& result) {
                                 if (!result.success) {
                                     db_.batchFail(ids);
                                     failed();
                                     return;
                                 }
                                 try {
                                     // Deletion comes before the next batch, which would otherwise
                                     // read and post the same rows again.
                                     db_.batchSuccess(ids);
                                 } catch (const std::exception& error) {
                                     onProblem_(error);
                                     failed();
                                     return;
                                 }
                                 // Skips the checks of triggerPut, so a long queue empties without
                                 // pauses.
                                 batchPut();
                             });
            });
        if (!any)
            inFlight_ = false;
    } catch (const std::exception& error) {
        onProblem_(error);
        failed();
    }
}

std::int64_t AnalyticsRemote::now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch()).count();
}

void AnalyticsRemote::failed() {
    lastFailure_ = now();
}

} // namespace quillo
