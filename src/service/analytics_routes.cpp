/*
 * Accepts a posted batch of analytics records as JSON, checks every record, and only then passes
 * the whole batch to the store with the time of arrival.
 */
#include "service/analytics_routes.hpp"

#include "service/validation.hpp"

namespace service {
namespace {

constexpr std::size_t largestBatch = 100;
// A full batch of the largest records comes to 10,240,000 bytes, which stays under the 16,777,216
// of largestAnalyticsBody.
constexpr std::size_t largestRecord = std::size_t{100} * 1024;

/// {"analytics": [record, ...]}: a batch is kept whole or refused whole.
Reply upload(const Call& call, AnalyticsStore& store, const Clock& clock) {
    // On a body that is not a JSON object find() returns end(), so that is refused here too.
    const auto batch = call.body.find("analytics");
    if (batch == call.body.end() || !batch->is_array())
        return reply(422, Errors{{"analytics", {message::invalid}}});
    if (batch->size() > largestBatch)
        return reply(422, Errors{{"analytics", {message::tooLong}}});
    std::vector<std::string> records;
    for (const auto& record : *batch) {
        if (!record.is_object())
            return reply(422, Errors{{"analytics", {message::invalid}}});
        records.push_back(record.dump());
        // Measured on the text as it will be stored, not as it was sent; exactly 102,400 bytes
        // still pass.
        if (records.back().size() > largestRecord)
            return reply(422, Errors{{"analytics", {message::tooLong}}});
    }
    store.add(records, unixSeconds(clock()));
    return reply(201, {{"accepted", records.size()}});
}

} // namespace

void addAnalyticsRoutes(Router& router, AnalyticsStore& store, Clock clock) {
    // The route holds a reference to the store, so the store must outlive the router.
    router.add({"POST", "/analytics.json",
                [&store, clock = std::move(clock)](const Call& call) { return upload(call, store, clock); },
                true, largestAnalyticsBody});
}

} // namespace service
