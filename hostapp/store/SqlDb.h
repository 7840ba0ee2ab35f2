#pragma once

#include <QString>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// A failure reported by SQLite; `code` is SQLite's primary result code.
class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& message);
    int code;
};

// A value bound to or read from a statement: Null, integer, real or text.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

// One prepared statement borrowed from the connection's cache. It is reset and its
// bindings cleared when the borrower lets go, so the next user starts clean. A statement
// that is already borrowed (the same text used while an outer loop still steps it) is
// prepared afresh and finalized on release.
class SqlStatement {
public:
    // `busy` is the cache entry's in-use flag, or null for a statement owned outright.
    SqlStatement(sqlite3_stmt* statement, bool* busy);
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement(SqlStatement&& other) noexcept;
    ~SqlStatement();

    // Parameters are numbered from 1, as in SQLite.
    SqlStatement& Bind(int index, qint64 value);
    SqlStatement& Bind(int index, int value) { return Bind(index, qint64(value)); }
    SqlStatement& Bind(int index, double value);
    SqlStatement& Bind(int index, const QString& value);
    SqlStatement& Bind(int index, const SqlValue& value);
    SqlStatement& BindNull(int index);

    // True while a row is available; false when done. Errors throw SqlError.
    bool Step();
    // Runs a statement that yields no rows.
    void Run();

    bool IsNull(int column) const;
    qint64 Int(int column) const;
    double Float(int column) const;
    QString Text(int column) const;
    // The cell as UTF-8, valid until the next step.
    std::string_view Utf8(int column) const;
    SqlValue Value(int column) const;
    int ColumnCount() const;
    QString ColumnName(int column) const;

    sqlite3_stmt* Handle() const { return statement; }

private:
    sqlite3_stmt* statement;
    bool* busy;
};

// One SQLite connection with a cache of prepared statements keyed by their text. Used by one
// thread at a time, so SQLite's own mutex is left out.
class SqlDb {
public:
    // Opens (creating if needed) the file, or an in-memory database for ":memory:".
    SqlDb(const QString& path, int busyTimeoutMs);
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;
    ~SqlDb();

    SqlStatement Prepare(const std::string& sql);
    // Runs one or more statements without parameters (schema, pragmas).
    void Exec(const std::string& sql);
    qint64 LastInsertId() const;
    int Changes() const;
    sqlite3* Handle() const { return db; }

private:
    [[noreturn]] void Fail(int code) const;

    sqlite3* db = nullptr;
    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool busy = false;
    };
    std::map<std::string, Cached, std::less<>> cache;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless committed. Taking the
// write lock at the start means a busy database is met at once, within the busy timeout,
// and never half-way through a change.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlDb& db);
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    ~SqlTransaction();
    void Commit();

private:
    SqlDb& db;
    bool open = true;
};
