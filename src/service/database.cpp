/*
 * Wraps SQLite's C interface in owning objects and turns its error codes into DatabaseError. A
 * Database owns the connection, a Statement prepares and binds in its constructor and is then
 * stepped with next(), and a Transaction rolls back in its destructor unless commit() went
 * through. Statements and transactions only refer to the connection, so they must be gone before
 * the Database is closed. Columns may be read only after next() has returned true.
 */
#include "service/database.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace service {
namespace {

// SQLite leaves the handle null when it could not allocate one, so there is no connection to ask
// for a message.
[[noreturn]] void fail(sqlite3* database, const std::string& what) {
    throw DatabaseError(what + ": " + (database ? sqlite3_errmsg(database) : "out of memory"));
}

/// SQLite makes its journal files with the permissions of the database, so the database comes first.
void makePrivateFile(const std::filesystem::path& file) {
    // The mode counts only when the file is created; an existing file keeps its permissions and,
    // without O_TRUNC, its contents.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw DatabaseError("Cannot make " + file.string());
    ::close(descriptor);
}

} // namespace

Statement::Statement(sqlite3* database, std::string_view sql, std::initializer_list<SqlValue> values)
    : database_(database) {
    if (sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK)
        fail(database_, "Cannot prepare a statement");
    int index = 0;
    // Parameters are numbered from 1, so the index goes up before each bind. SQLITE_TRANSIENT
    // makes SQLite copy the text, so the caller's string need not outlive this constructor.
    for (const SqlValue& value : values) {
        ++index;
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&value))
            result = sqlite3_bind_int64(statement_, index, *number);
        else if (const auto* text = std::get_if<std::string_view>(&value))
            result = sqlite3_bind_text64(statement_, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
        else
            result = sqlite3_bind_null(statement_, index);
        if (result != SQLITE_OK) {
            // The destructor does not run when a constructor throws, so the statement is released
            // here.
            sqlite3_finalize(statement_);
            fail(database_, "Cannot bind a value");
        }
    }
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

// True while there is a row to read, false at the end; an error throws, so it cannot pass for an
// empty result.
bool Statement::next() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        fail(database_, "A statement failed");
    return false;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The length comes from SQLite, so zero bytes inside the text survive. NULL gives an empty
    // string; isNull() tells the two apart.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file) {
    makePrivateFile(file);
    if (sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // can still leave a handle that has to be closed.
        const DatabaseError error("Cannot open " + file.string() + ": " +
                                  (database_ ? sqlite3_errmsg(database_) : "out of memory"));
        sqlite3_close(database_);
        throw error;
    }
    try {
        // Another process may hold the file for a moment, such as a second service on the same folder.
        sqlite3_busy_timeout(database_, 5000);
        // Runs after the timeout is set, so that a locked file is waited for here too. SQLite sets
        // foreign key checks per connection, so they are switched on at every open.
        execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    } catch (...) {
        sqlite3_close(database_);
        throw;
    }
}

Database::~Database() {
    sqlite3_close(database_);
}

void Database::execute(const std::string& script) {
    char* message = nullptr;
    if (sqlite3_exec(database_, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, since the next line frees SQLite's buffer.
        const std::string what = message ? message : "unknown error";
        sqlite3_free(message);
        throw DatabaseError("A statement failed: " + what);
    }
}

Statement Database::query(std::string_view sql, std::initializer_list<SqlValue> values) {
    return {database_, sql, values};
}

int Database::run(std::string_view sql, std::initializer_list<SqlValue> values) {
    Statement statement(database_, sql, values);
    // Steps to the end, so the statement completes even if it yields rows, which are dropped.
    while (statement.next()) {
    }
    // Counts the rows of the latest INSERT, UPDATE or DELETE; after any other statement it is
    // still the number from an earlier one.
    return sqlite3_changes(database_);
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(database_);
}

Transaction::Transaction(Database& database) : database_(database) {
    // IMMEDIATE takes the write lock at once, so that what is read inside cannot change before it is written.
    database_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            database_.execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // SQLite may already have rolled back after the error that brought us here.
        }
    }
}

void Transaction::commit() {
    database_.execute("COMMIT");
    // Set only once COMMIT has succeeded; if it throws, the destructor still rolls back.
    done_ = true;
}

} // namespace service
