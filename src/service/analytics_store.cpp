/*
 * Keeps records in one SQLite table, bounded by count and by bytes, with ascending ids standing
 * for age. add() holds the mutex and one transaction while it picks the records that fit, deletes
 * old rows to make room, and inserts. The totals cached in memory change only after the commit, so
 * a batch that fails leaves them matching the table.
 */
#include "service/analytics_store.hpp"

#include <algorithm>

namespace service {
namespace {

std::int64_t bytesOf(const std::string& record) {
    return static_cast<std::int64_t>(record.size());
}

} // namespace

// At least one record is allowed, even when the limit given is zero.
AnalyticsStore::AnalyticsStore(const std::filesystem::path& file, AnalyticsLimits limits)
    : database_(file),
      limits_{static_cast<std::int64_t>(std::max<std::size_t>(limits.records, 1)),
              static_cast<std::int64_t>(limits.bytes)} {
    database_.execute("CREATE TABLE IF NOT EXISTS records ("
                      "id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, record TEXT NOT NULL)");
}

void AnalyticsStore::add(const std::vector<std::string>& records, std::int64_t receivedAt) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(database_);
    Held kept = held();
    // The newest of the batch that fit alone; the older ones would be dropped at once.
    auto first = records.size();
    Held coming;
    // Walks back from the newest and stops at the first record that does not fit, even if a
    // smaller, older one would. With a limit of 3 records and a batch of 5, `first` ends at 2 and
    // the last three are kept.
    while (first > 0 && coming.records < limits_.records &&
           coming.bytes + bytesOf(records[first - 1]) <= limits_.bytes) {
        --first;
        ++coming.records;
        coming.bytes += bytesOf(records[first]);
    }
    // Room first, so that the pages it frees take the new records and the file does not grow past the limits.
    kept = dropOldest(kept, {limits_.records - coming.records, limits_.bytes - coming.bytes});
    for (auto record = records.begin() + static_cast<std::ptrdiff_t>(first); record != records.end();
         ++record)
        database_.run("INSERT INTO records (received_at, record) VALUES (?, ?)", {receivedAt, *record});
    transaction.commit();
    held_ = Held{kept.records + coming.records, kept.bytes + coming.bytes};
}

AnalyticsStore::Held AnalyticsStore::held() {
    if (held_)
        return *held_;
    // The cast makes length() count bytes, as bytesOf() does; on text it would count characters.
    auto totals =
        database_.query("SELECT COUNT(*), COALESCE(SUM(length(CAST(record AS BLOB))), 0) FROM records");
    totals.next();
    return {totals.integer(0), totals.integer(1)};
}

// Returns the totals that remain. With 10 records kept and room for 8, the two lowest ids go, or
// more if the bytes are still too many.
AnalyticsStore::Held AnalyticsStore::dropOldest(Held kept, Held room) {
    const auto tooMuch = [&] { return kept.records > room.records || kept.bytes > room.bytes; };
    if (!tooMuch())
        return kept;
    // The inner block finishes the SELECT before the DELETE changes the same table.
    std::int64_t last = 0;
    {
        auto oldest = database_.query("SELECT id, length(CAST(record AS BLOB)) FROM records ORDER BY id");
        while (tooMuch() && oldest.next()) {
            last = oldest.integer(0);
            --kept.records;
            kept.bytes -= oldest.integer(1);
        }
    }
    database_.run("DELETE FROM records WHERE id <= ?", {last});
    return kept;
}

} // namespace service
