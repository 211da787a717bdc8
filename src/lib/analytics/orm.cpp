/*
 * Wraps SQLite in two layers: Database owns the file and its connection, and Orm builds statements
 * for one table and runs them over that connection. Most calls end in Orm::run, which prepares,
 * binds and steps a statement, copies out the rows and throws SqlError on failure. The transaction
 * calls begin, commit and rollback use runUnchecked instead and do not throw SQLite's errors. A
 * database that could not be opened has a null handle, which shows up as SQLITE_CANTOPEN at the
 * first statement, not in the constructor.
 */
#include "lib/analytics/orm.hpp"

#include "lib/utils/logger.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace quillo {
namespace {

constexpr std::string_view channel = "db";

// Finalizes the statement however run is left, including by an exception.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Picks the SQLite call by the type the value holds. SQLITE_TRANSIENT makes SQLite copy the text,
// so it need not outlive the call.
void bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                sqlite3_bind_null(statement, index);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                sqlite3_bind_int64(statement, index, v);
            else if constexpr (std::is_same_v<T, double>)
                sqlite3_bind_double(statement, index, v);
            else
                sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        },
        value);
}

SqlValue column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    case SQLITE_NULL: return nullptr;
    default: {
        // Text and blobs both come here. The text is fetched before its length, since fetching may
        // convert the value and change its size; the explicit length keeps zero bytes inside it.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return std::string(text ? text : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
    }
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text.append(text.empty() ? "" : ",").append(part);
    return text;
}

} // namespace

// Gives "sqlite error: 14" without a message and "sqlite error: 1 (no such table: analytics)" with
// one. The code is kept apart so that callers can tell a missing table from a locked file.
SqlError::SqlError(int code, const std::string& message)
    : std::runtime_error("sqlite error: " + std::to_string(code) +
                         (message.empty() ? "" : " (" + message + ")")),
      code(code) {}

Database::Database(std::filesystem::path file) : file_(std::move(file)) {
    open();
}

Database::~Database() {
    close();
}

void Database::open() {
    // SQLite makes its files readable by all, and gives its log the mode of the database.
    if (const int made = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR); made >= 0) {
        // The mode passed to open applies only to a file it creates, so this covers one that was
        // already there.
        fchmod(made, S_IRUSR | S_IWUSR);
        ::close(made);
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and that has to be closed as
        // well.
        close();
        return;
    }
    // A queue insert then costs a few hundredths of a millisecond, and a crash loses no committed row.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    // Waits up to 50 milliseconds for another connection's lock before a statement fails with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 50);
}

// Closing a null handle does nothing, so this may follow a failed open or an earlier close.
// Statements live only inside Orm::run, so none is left open here.
void Database::close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

bool Database::moveAside(const std::filesystem::path& aside) {
    namespace fs = std::filesystem;
    const auto beside = [](const fs::path& file, const char* suffix) {
        return fs::path(file.string() + suffix);
    };
    // The connection must be gone before the files move, or it would go on using them under their
    // new names.
    close();
    std::error_code ignored;
    // SQLite rebuilds the -shm index from the log, so it is dropped and not moved. Leftovers
    // beside the target name go too, or they would be taken for parts of the moved database.
    for (const fs::path& stale : {beside(file_, "-shm"), beside(aside, "-shm"), beside(aside, "-wal")})
        fs::remove(stale, ignored);
    // The log goes first: one left beside the new file would be played into it.
    std::error_code error;
    if (fs::exists(beside(file_, "-wal"), ignored))
        fs::rename(beside(file_, "-wal"), beside(aside, "-wal"), error);
    // If the log could not be moved, the database stays with it.
    if (!error)
        fs::rename(file_, aside, error);
    // Reopens either way: a new file after a successful move, the old one if it is still in place.
    open();
    return !error;
}

Orm::Orm(Database& db, std::string tableName, Logger& logger)
    : db_(db), tableName_(std::move(tableName)), logger_(logger) {}

// Doubles each single quote, as SQL requires: it's becomes 'it''s'.
std::string Orm::toSqlString(std::string_view text) {
    std::string literal = "'";
    for (const char c : text)
        literal.append(c == '\'' ? "''" : std::string(1, c));
    return literal + "'";
}

// Empty options leave out their clause. The queue's batch gives SELECT * FROM analytics ORDER BY
// createdAtSeconds ASC LIMIT 100.
std::string Orm::generateSelect(const SelectOptions& options) const {
    std::string sql =
        "SELECT " + (options.columns.empty() ? std::string("*") : options.columns) + " FROM " + tableName_;
    if (!options.where.empty())
        sql += " WHERE " + options.where;
    if (!options.order.empty())
        sql += " ORDER BY " + options.order;
    if (options.limit)
        sql += " LIMIT " + std::to_string(*options.limit);
    return sql;
}

std::vector<SqlRow> Orm::selectAll(const SelectOptions& options) {
    return run(generateSelect(options), {});
}

// Builds one placeholder per column, as in INSERT INTO analytics ( createdAtSeconds,data)
// VALUES(?,?). Names and values are collected in the same pass, so their order agrees.
std::int64_t Orm::insertRow(const SqlRow& row) {
    std::vector<std::string> names;
    std::vector<std::string> places;
    std::vector<SqlValue> values;
    for (const auto& [name, value] : row) {
        names.push_back(name);
        places.emplace_back("?");
        values.push_back(value);
    }
    execute("INSERT INTO " + tableName_ + " ( " + joined(names) + ")" + " VALUES(" + joined(places) + ")",
            values);
    // SQLite keeps this id per connection, so it is read before another insert can replace it.
    return sqlite3_last_insert_rowid(db_.handle());
}

// Ids 3 and 5 give WHERE id in (3,5). An empty list runs no statement.
void Orm::deleteByIds(const std::vector<std::int64_t>& ids) {
    if (ids.empty())
        return;
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const std::int64_t id : ids)
        texts.push_back(std::to_string(id));
    execute("DELETE FROM " + tableName_ + " WHERE id in (" + joined(texts) + ")");
}

void Orm::execute(const std::string& sql, const std::vector<SqlValue>& parameters) {
    run(sql, parameters);
}

// Turns any standard exception, from the function or from COMMIT, into a log line, a rollback and
// false. Calls must not nest: the inner BEGIN would fail, and its rollback would end the outer
// transaction.
bool Orm::inTransaction(const std::function<void()>& function) {
    try {
        execute("BEGIN");
        function();
        execute("COMMIT");
        return true;
    } catch (const std::exception& error) {
        logger_.print(channel, "Transaction FAILED: ", error.what());
        rollback();
        return false;
    }
}

void Orm::begin() {
    runUnchecked("BEGIN");
}

void Orm::commit() {
    runUnchecked("COMMIT");
}

void Orm::rollback() {
    runUnchecked("ROLLBACK");
}

// Runs one statement, since prepare compiles only the first in the text.
std::vector<SqlRow> Orm::run(const std::string& sql, const std::vector<SqlValue>& parameters) {
    logger_.print(channel, sql);
    sqlite3* db = db_.handle();
    if (!db)
        throw SqlError(SQLITE_CANTOPEN, "");

    sqlite3_stmt* raw = nullptr;
    if (const int code = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
        code != SQLITE_OK)
        throw SqlError(code, sqlite3_errmsg(db));
    const Statement statement(raw);
    // SQLite counts parameters from 1, the vector from 0.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        bind(raw, static_cast<int>(i + 1), parameters[i]);

    std::vector<SqlRow> rows;
    while (true) {
        const int code = sqlite3_step(raw);
        if (code == SQLITE_DONE)
            return rows;
        // A failure midway, such as a busy or full database, throws and drops the rows read so
        // far.
        if (code != SQLITE_ROW)
            throw SqlError(code, sqlite3_errmsg(db));
        SqlRow& row = rows.emplace_back();
        for (int i = 0, count = sqlite3_column_count(raw); i < count; ++i)
            row.emplace_back(sqlite3_column_name(raw, i), column(raw, i));
    }
}

// Returns the code and does not throw, so rollback can be called while an earlier error is being
// handled, even when no transaction is open.
int Orm::runUnchecked(const char* sql) {
    logger_.print(channel, sql);
    return db_.handle() ? sqlite3_exec(db_.handle(), sql, nullptr, nullptr, nullptr) : SQLITE_CANTOPEN;
}

} // namespace quillo
