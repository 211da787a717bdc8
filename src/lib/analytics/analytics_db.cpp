/*
 * Keeps each record as a row of JSON text until the analytics service has accepted it. createTable
 * has to run first, because it sets a damaged file aside and brings the table to the expected
 * layout. addData then inserts rows, and batch reads the oldest back and hands them to a block
 * with their ids. Reading deletes no valid record: its row goes only when those ids come back
 * through batchSuccess, so an upload that fails loses nothing.
 */
#include "lib/analytics/analytics_db.hpp"

#include "lib/utils/file_utils.hpp"
#include "lib/utils/logger.hpp"

#include <sqlite3.h>

namespace quillo {
namespace {

using nlohmann::json;

// Writes compact text. Bytes that are not valid UTF-8 become the replacement character, where the
// default handler would throw and lose the record.
std::string encode(const json& record) {
    return record.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The low byte of an extended SQLite code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, SQLITE_CORRUPT.
bool isDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

} // namespace

AnalyticsDb::AnalyticsDb(Database& db, Logger& logger, WallClock clock)
    : orm_(db, "analytics", logger), logger_(logger), clock_(std::move(clock)) {}

std::int64_t AnalyticsDb::wallSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch()).count();
}

bool AnalyticsDb::damaged() {
    try {
        // Reads every page, and so finds damage that the first row does not show.
        const auto rows = orm_.query("PRAGMA quick_check(1)");
        // A sound file answers with one row of one column, "ok"; any other answer counts as
        // damage.
        return rows.size() != 1 || rows[0].size() != 1 || rows[0][0].second != SqlValue(std::string("ok"));
    } catch (const SqlError& error) {
        // Other errors, such as a locked file, do not count as damage, so the file stays where it
        // is.
        return isDamage(error.code);
    }
}

void AnalyticsDb::createTable() {
    // A damaged file would refuse every record for good. It is kept beside the new one, with any kept before,
    // for the records that it holds.
    if (damaged()) {
        Database& db = orm_.database();
        const std::string stem = db.file().string() + ".damaged-" + std::to_string(wallSeconds());
        std::filesystem::path aside = stem;
        std::error_code ignored;
        // Finds a free name: if stem is taken it tries stem-2, then stem-3. A failed check reads
        // as "does not exist" and ends the search.
        for (int count = 2; std::filesystem::exists(aside, ignored); ++count)
            aside = stem + "-" + std::to_string(count);
        if (db.moveAside(aside)) {
            const std::string line = "analytics queue: moved the damaged " + db.file().filename().string() +
                                     " aside as " + aside.filename().string() + " and started a new one";
            logger_.print("error", line);
            logger_.dumpLog(line);
        }
    }
    try {
        // Names every column the class uses, so a missing one fails here and not at the first
        // insert. After a move the new file has no table and takes the same path.
        orm_.execute("SELECT id, createdAtSeconds, data FROM analytics LIMIT 1");
    } catch (const SqlError& error) {
        // A plain SQL error is a missing table or column. A locked or full file is no reason to throw the
        // rows away.
        if (error.code != SQLITE_ERROR)
            throw;
        orm_.execute("DROP TABLE IF EXISTS analytics");
    }
    // With autoincrement the id of a deleted row is not given out again, so ids held by a waiting
    // upload cannot come to mean newer rows.
    orm_.execute(
        "CREATE TABLE IF NOT EXISTS analytics (id INTEGER PRIMARY KEY autoincrement, createdAtSeconds REAL, "
        "data TEXT);");
    orm_.execute("CREATE INDEX IF NOT EXISTS analyticsSecondsIndex on analytics (createdAtSeconds);");
}

void AnalyticsDb::addData(const json& record) {
    // A null record is stored as {}. The limit applies to the encoded bytes: 100000 still fit,
    // 100001 do not.
    std::string text = encode(record.is_null() ? json::object() : record);
    if (text.size() > longestRecord)
        text = encode({{"action", "too_long"}});
    const std::int64_t id =
        orm_.insertRow({{"createdAtSeconds", static_cast<double>(wallSeconds())}, {"data", std::move(text)}});
    // Committed by now: the row outlives a crash of the process.
    logger_.print("db", "Stored record", id);
}

bool AnalyticsDb::batch(const Block& block) {
    if (!block)
        throw std::invalid_argument("No block");
    // Goes round again only after a batch in which nothing was readable. If the 100 oldest rows
    // are all unreadable, they are deleted and the next 100 are read.
    while (true) {
        const auto rows = orm_.selectAll({.order = "createdAtSeconds ASC", .limit = batchSize});
        if (rows.empty())
            return false;

        std::vector<json> records;
        std::vector<std::int64_t> ids;
        std::vector<std::int64_t> unreadable;
        for (const SqlRow& row : rows) {
            std::optional<std::int64_t> id;
            std::optional<json> record;
            for (const auto& [name, value] : row) {
                if (name == "id" && std::holds_alternative<std::int64_t>(value))
                    id = std::get<std::int64_t>(value);
                else if (name == "data" && std::holds_alternative<std::string>(value))
                    record = decodeJson(std::get<std::string>(value));
            }
            // Without an id the row could be neither confirmed nor deleted, so it is passed over.
            if (!id)
                continue;
            // Valid JSON of another kind, such as a number or an array, counts as unreadable too.
            if (record && record->is_object()) {
                records.push_back(std::move(*record));
                ids.push_back(*id);
            } else {
                unreadable.push_back(*id);
            }
        }
        if (!unreadable.empty()) {
            logger_.print("db", "Discarding", unreadable.size(), "rows that hold no record");
            orm_.deleteByIds(unreadable);
        }
        if (!records.empty()) {
            // Both lists run in step: ids[i] belongs to records[i].
            block(records, ids);
            return true;
        }
        // Nothing was deleted, so another query would return the same rows without end.
        if (unreadable.empty())
            return false;
    }
}

} // namespace quillo
