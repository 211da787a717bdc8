#include "service/analytics_store.hpp"

#include <algorithm>

namespace service {

// Without AUTOINCREMENT a new id is one more than the highest, and only the oldest are ever deleted, so the
// ids stay contiguous and the cap is a cheap comparison rather than a count.
AnalyticsStore::AnalyticsStore(const std::filesystem::path& file, std::size_t limit)
    : database_(file), limit_(static_cast<std::int64_t>(std::max<std::size_t>(limit, 1))) {
    database_.execute("CREATE TABLE IF NOT EXISTS records ("
                      "id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, record TEXT NOT NULL)");
}

void AnalyticsStore::add(const std::vector<std::string>& records, std::int64_t receivedAt) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(database_);
    for (const std::string& record : records)
        database_.run("INSERT INTO records (received_at, record) VALUES (?, ?)", {receivedAt, record});
    database_.run("DELETE FROM records WHERE id <= (SELECT MAX(id) FROM records) - ?", {limit_});
    transaction.commit();
}

} // namespace service
