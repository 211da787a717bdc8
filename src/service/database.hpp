#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace service {

/// A file that could not be opened, or a statement that failed.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value for one parameter of a statement.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string_view>;

/// A prepared statement. Values are only ever bound to it, so nothing that a user sends is read as SQL.
class Statement {
public:
    Statement(sqlite3* database, std::string_view sql, std::initializer_list<SqlValue> values);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Moves to the next row; false when there is none left.
    bool next();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

/// One connection, in WAL mode. It is not for two threads at once: its owner holds a lock around it.
class Database {
public:
    /// Makes the file, private to the user, when it is missing.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs statements that take no values, such as a schema.
    void execute(const std::string& script);

    Statement query(std::string_view sql, std::initializer_list<SqlValue> values = {});

    /// Runs a statement to its end, and returns how many rows it changed.
    int run(std::string_view sql, std::initializer_list<SqlValue> values = {});

    std::int64_t lastInsertId() const;

private:
    sqlite3* database_ = nullptr;
};

/// Everything between its start and `commit` happens at once or not at all.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& database_;
    bool done_ = false;
};

} // namespace service
