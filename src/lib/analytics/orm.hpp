#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace quillo {

class Logger;

/// A statement that SQLite did not carry out: "sqlite error: " and its result code.
struct SqlError : std::runtime_error {
    SqlError(int code, const std::string& message);
    int code;
};

/// One SQLite file, open for the life of this object, readable by its owner only. One that cannot be opened
/// fails each statement.
class Database {
public:
    explicit Database(std::filesystem::path file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }

    /// Renames the file, with its log, to `aside` and opens a new one in its place; false when it could not
    /// be moved.
    bool moveAside(const std::filesystem::path& aside);

private:
    void open();
    void close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

/// Columns and their values, in order.
using SqlRow = std::vector<std::pair<std::string, SqlValue>>;

struct SelectOptions {
    std::string columns; ///< "*" when empty.
    std::string where;
    std::string order;
    std::optional<int> limit;
};

/// A small mapper over one table. Values always travel as bound parameters; only the table's own names and
/// the options that the code writes become SQL text.
class Orm {
public:
    Orm(Database& db, std::string tableName, Logger& logger);

    const std::string& tableName() const { return tableName_; }
    Database& database() { return db_; }

    /// The SQL literal of a text, for statements written by hand.
    static std::string toSqlString(std::string_view text);

    std::string generateSelect(const SelectOptions& options) const;
    std::vector<SqlRow> selectAll(const SelectOptions& options);
    /// The new row's id.
    std::int64_t insertRow(const SqlRow& row);
    void deleteByIds(const std::vector<std::int64_t>& ids);

    /// Throws an `SqlError` when the statement fails.
    void execute(const std::string& sql, const std::vector<SqlValue>& parameters = {});
    std::vector<SqlRow> query(const std::string& sql) { return run(sql, {}); }

    /// Runs the function between "BEGIN" and "COMMIT": true when both it and the commit succeeded; else the
    /// work is rolled back.
    bool inTransaction(const std::function<void()>& function);

    // These leave failures unreported.
    void begin();
    void commit();
    void rollback();

private:
    std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& parameters);
    int runUnchecked(const char* sql);

    Database& db_;
    std::string tableName_;
    Logger& logger_;
};

} // namespace quillo
