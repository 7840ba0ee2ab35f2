/*
 * Wraps one SQLite connection, its prepared statements and its transactions in objects that
 * release what they hold. Prepare lends out a cached statement; the borrower binds values, steps
 * through the rows, reads cells, and gives the statement back by destroying it. Errors from
 * preparing, binding and stepping are thrown as SqlError. Statements must be gone before their
 * SqlDb is.
 */
#include "hostapp/store/SqlDb.h"

#include <sqlite3.h>

SqlError::SqlError(int code, const std::string& message)
    : std::runtime_error(message), code(code) {}

// The flag lives in a std::map node, which stays at its address when other entries are added, so
// the pointer holds for the life of the connection.
SqlStatement::SqlStatement(sqlite3_stmt* statement, bool* busy) : statement(statement), busy(busy) {
    if (busy)
        *busy = true;
}

// The source loses both pointers so that its destructor does nothing; otherwise it would reset a
// statement still in use and mark it free.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : statement(other.statement), busy(other.busy) {
    other.statement = nullptr;
    other.busy = nullptr;
}

SqlStatement::~SqlStatement() {
    if (!statement)
        return;
    if (!busy) {
        sqlite3_finalize(statement);
        return;
    }
    // The reset also ends a read that stopped before its last row. It leaves the bound values in
    // place, so they are cleared separately.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    *busy = false;
}

namespace {

// The message belongs to the connection's latest error, so it is copied before another call can
// replace it.
void Check(sqlite3_stmt* statement, int rc) {
    if (rc != SQLITE_OK)
        throw SqlError(rc, sqlite3_errmsg(sqlite3_db_handle(statement)));
}

} // namespace

// Parameters must be bound before the first Step: SQLite refuses to bind on a statement being
// stepped, and the reset comes with the destructor.
SqlStatement& SqlStatement::Bind(int index, qint64 value) {
    Check(statement, sqlite3_bind_int64(statement, index, value));
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, double value) {
    Check(statement, sqlite3_bind_double(statement, index, value));
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone on
    // return. An empty string is bound as empty text, not as Null.
    Check(statement,
          sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, const SqlValue& value) {
    if (const auto* i = std::get_if<qint64>(&value))
        return Bind(index, *i);
    if (const auto* d = std::get_if<double>(&value))
        return Bind(index, *d);
    if (const auto* s = std::get_if<QString>(&value))
        return Bind(index, *s);
    return BindNull(index);
}

SqlStatement& SqlStatement::BindNull(int index) {
    Check(statement, sqlite3_bind_null(statement, index));
    return *this;
}

bool SqlStatement::Step() {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SqlError(rc, sqlite3_errmsg(sqlite3_db_handle(statement)));
}

void SqlStatement::Run() {
    while (Step()) {
    }
}

bool SqlStatement::IsNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

// SQLite converts as needed; a Null cell reads as 0, so IsNull must be asked where the difference
// matters.
qint64 SqlStatement::Int(int column) const {
    return sqlite3_column_int64(statement, column);
}

double SqlStatement::Float(int column) const {
    return sqlite3_column_double(statement, column);
}

QString SqlStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// The text is fetched before its size because fetching may convert the cell and change the byte
// count. A Null cell gives an empty view.
std::string_view SqlStatement::Utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text ? text : "", std::size_t(sqlite3_column_bytes(statement, column))};
}

// Goes by the type stored in this cell, not the column's declared type; a blob is read as text.
SqlValue SqlStatement::Value(int column) const {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return Int(column);
    case SQLITE_FLOAT:
        return Float(column);
    case SQLITE_NULL:
        return std::monostate{};
    default:
        return Text(column);
    }
}

int SqlStatement::ColumnCount() const {
    return sqlite3_column_count(statement);
}

QString SqlStatement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(statement, column));
}

SqlDb::SqlDb(const QString& path, int busyTimeoutMs) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. Its message must be
        // copied before the close, and the close done here, as no destructor runs after a throwing
        // constructor.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
        throw SqlError(rc, message);
    }
    // Keeps result codes primary, so callers can compare them directly with values such as
    // SQLITE_BUSY.
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, busyTimeoutMs);
}

SqlDb::~SqlDb() {
    // Finalized first, because sqlite3_close refuses to close a connection that still has
    // statements.
    for (auto& [sql, cached] : cache)
        sqlite3_finalize(cached.statement);
    sqlite3_close(db);
}

void SqlDb::Fail(int code) const {
    throw SqlError(code, sqlite3_errmsg(db));
}

// Entries stay until the connection closes, so varying values belong in parameters, not in the
// text. Only the first statement of a text is compiled.
SqlStatement SqlDb::Prepare(const std::string& sql) {
    auto found = cache.find(sql);
    if (found != cache.end() && !found->second.busy)
        return SqlStatement(found->second.statement, &found->second.busy);
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc);
    if (found != cache.end())
        return SqlStatement(statement, nullptr);
    // The entry is made only after a successful prepare, so a faulty text leaves no empty
    // statement in the cache.
    Cached& cached = cache[sql];
    cached.statement = statement;
    return SqlStatement(statement, &cached.busy);
}

void SqlDb::Exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqlError(rc, text);
    }
}

qint64 SqlDb::LastInsertId() const {
    return sqlite3_last_insert_rowid(db);
}

// An UPDATE counts the rows it matched, even where the new value equals the old one.
int SqlDb::Changes() const {
    return sqlite3_changes(db);
}

SqlTransaction::SqlTransaction(SqlDb& db) : db(db) {
    db.Exec("BEGIN IMMEDIATE");
}

// Calls SQLite directly because db.Exec could throw, and a throw during unwinding would end the
// program.
SqlTransaction::~SqlTransaction() {
    if (open)
        sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlTransaction::Commit() {
    db.Exec("COMMIT");
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    open = false;
}
