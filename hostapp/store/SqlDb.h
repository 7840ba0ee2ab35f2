#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What went wrong, in the terms the store answers users in; each engine maps its own codes.
enum class SqlFailure {
    Busy,       // another writer holds the lock beyond the wait allowed
    Constraint, // a key, check or reference refused the change
    ReadOnly,   // the database or the connection cannot be written
    Mismatch,   // the database is not one this build can use
    Stopped,    // the statement was stopped on request (Interrupt)
    Other,
};

class SqlError : public std::runtime_error {
public:
    SqlError(SqlFailure kind, const std::string& message);
    SqlFailure kind;
};

// A value bound to or read from a statement: Null, integer, real or text.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

// One engine's prepared statement; reached only through SqlStatement.
class SqlCursor {
public:
    virtual ~SqlCursor() = default;
    virtual void Bind(int index, const SqlValue& value) = 0;
    virtual bool Step() = 0;
    virtual bool IsNull(int column) const = 0;
    virtual qint64 Int(int column) const = 0;
    virtual double Float(int column) const = 0;
    virtual std::string_view Utf8(int column) const = 0;
    virtual SqlValue Value(int column) const = 0;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    // Called when the borrower lets go: the engine resets or frees the statement.
    virtual void Release() = 0;
};

// A statement borrowed from a connection. Placeholders are written "?" or "?N" whatever the
// engine; parameters are numbered from 1.
class SqlStatement {
public:
    explicit SqlStatement(SqlCursor* cursor) : cursor(cursor) {}
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement(SqlStatement&& other) noexcept : cursor(other.cursor) { other.cursor = nullptr; }
    ~SqlStatement() {
        if (cursor)
            cursor->Release();
    }

    SqlStatement& Bind(int index, qint64 value) { return Bind(index, SqlValue(value)); }
    SqlStatement& Bind(int index, int value) { return Bind(index, SqlValue(qint64(value))); }
    SqlStatement& Bind(int index, double value) { return Bind(index, SqlValue(value)); }
    SqlStatement& Bind(int index, const QString& value) { return Bind(index, SqlValue(value)); }
    SqlStatement& Bind(int index, const SqlValue& value) {
        cursor->Bind(index, value);
        return *this;
    }
    SqlStatement& BindNull(int index) { return Bind(index, SqlValue()); }

    // True while a row is available; false when done. Errors throw SqlError.
    bool Step() { return cursor->Step(); }
    // Runs a statement that yields no rows.
    void Run() {
        while (Step()) {
        }
    }
    // Runs an INSERT … RETURNING of one integer key and answers it.
    qint64 RunReturningKey() {
        if (!Step())
            throw SqlError(SqlFailure::Other, "the insert returned no key");
        const qint64 key = Int(0);
        Run();
        return key;
    }

    bool IsNull(int column) const { return cursor->IsNull(column); }
    qint64 Int(int column) const { return cursor->Int(column); }
    double Float(int column) const { return cursor->Float(column); }
    QString Text(int column) const {
        const std::string_view text = Utf8(column);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    // The cell as UTF-8, valid until the next step.
    std::string_view Utf8(int column) const { return cursor->Utf8(column); }
    SqlValue Value(int column) const { return cursor->Value(column); }
    int ColumnCount() const { return cursor->ColumnCount(); }
    QString ColumnName(int column) const { return cursor->ColumnName(column); }

private:
    SqlCursor* cursor;
};

enum class SqlEngine { Sqlite, Postgres };

// The column types of the schema, named once and spelled by each engine.
enum class SqlColumn {
    Key,       // an integer key given by the caller
    AutoKey,   // an integer key the database assigns
    Serial,    // an assigned key never reused, even after the last row is deleted
    Integer,   // a 64-bit integer
    Number,    // an exact amount
    Text,      // text compared as written
    NoCase,    // text compared without regard to ASCII case
    Timestamp, // a point in time, written by Now()
};

// One connection to one database. Used by one thread at a time. Everything that differs
// between the engines is here; the store above writes its SQL once.
class SqlDb {
public:
    virtual ~SqlDb() = default;
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;

    virtual SqlEngine Engine() const = 0;
    // The database can only be read: a file or medium without write access, a file opened
    // read-only ("file:…?mode=ro"), a server that takes no writes.
    virtual bool ReadOnly() const = 0;
    virtual SqlStatement Prepare(const std::string& sql) = 0;
    // Runs one or more statements without parameters (schema, maintenance).
    virtual void Exec(const std::string& sql) = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int Changes() const = 0;
    // Asks the statement running on this connection to stop; it then fails with SqlError.
    // The one member that may be called from another thread than the connection's.
    virtual void Interrupt() = 0;

    // Transactions: a write one holds the database's one writer lock from its start, so a
    // busy database is met at once and never half-way through a change; a read one sees
    // one consistent state and takes no writer lock.
    virtual void BeginWrite() = 0;
    virtual void BeginRead() = 0;
    virtual void Commit() = 0;
    // Never throws: a connection that cannot roll back is closed and opened again.
    virtual void Rollback() noexcept = 0;

    // The schema version the database records, 0 for a new one; written inside a write
    // transaction.
    virtual int SchemaVersion() = 0;
    virtual void SetSchemaVersion(int version) = 0;
    // The engine's spelling of a column type; what a new schema needs before its tables;
    // the statements that make `table` refuse every UPDATE and DELETE.
    virtual std::string TypeOf(SqlColumn type) const = 0;
    virtual std::string SchemaPrelude() const = 0;
    virtual std::string AppendOnly(const std::string& table) const = 0;
    // Whether this connection may make and change the schema (on the server: it is the
    // database's owner); the statements that make the desks' role, once; and those that
    // give it its rights on every table, after each upgrade: it reads and writes the
    // records, only reads and appends to the audit, and changes no schema.
    virtual bool MayChangeSchema() = 0;
    virtual std::string DeskRole() const = 0;
    virtual std::string DeskRights() const = 0;

    // SQL fragments: the current local time as stored in Timestamp columns; the integers
    // of the JSON list bound to parameter `index`, as a subquery; the join that keeps
    // the planner reading the left table first; the local date and time as an OLE day
    // number.
    virtual std::string Now() const = 0;
    virtual std::string IdsOfJsonList(int index) const = 0;
    virtual std::string OrderedJoin() const = 0;
    virtual std::string OleNow() const = 0;

    // Tells the other connections, when this transaction commits, that records of `topic`
    // changed. What others announced since the last look; an engine that cannot say what
    // changed answers one empty topic when anything did.
    virtual void Announce(const std::string& topic) = 0;
    virtual std::vector<std::string> OthersAnnounced() = 0;

    // Called with a statement's text (values filled in) before it runs; empty to stop.
    virtual void Trace(std::function<void(const std::string& sql)> hook) = 0;
    // Called after a statement that changed rows, with its text; empty to stop.
    virtual void OnChange(std::function<void(const std::string& sql)> hook) = 0;

protected:
    SqlDb() = default;
};

// Opens a database: a libpq connection URI ("postgresql://…" or "postgres://…") opens a
// server database (with `password` when not empty), anything else is a SQLite file (created if
// needed), ":memory:" an in-memory one. Throws SqlError.
std::unique_ptr<SqlDb> OpenSqlDb(const QString& location, int busyTimeoutMs,
                                 const QString& password = QString());
// True when `location` names a server database.
bool IsServerLocation(const QString& location);

// Holds a transaction open for its scope; rolls back on destruction unless committed.
class SqlTransaction {
public:
    enum Kind { Read, Write };
    explicit SqlTransaction(SqlDb& db, Kind kind = Write);
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    ~SqlTransaction();
    void Commit();

private:
    SqlDb& db;
    bool open = true;
};
