/*
 * Runs the store's SQL on one SQLite connection. Prepare lends cursors from a cache keyed by
 * statement text, and the SqlStatement holding one gives it back through Release when it is
 * destroyed. SQLite's result codes pass through FailureOf and leave as SqlError. Open and Close
 * replace the connection under the mutex Interrupt also takes, and Rollback uses both when a
 * transaction will not end.
 */
#include "hostapp/store/SqliteDb.h"

#include <QFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SqlFailure FailureOf(int code) {
    // The low byte is SQLite's primary code and the bits above it only add detail:
    // SQLITE_BUSY_SNAPSHOT, 517, is 5 + 2 * 256 and still counts as SQLITE_BUSY, 5.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return SqlFailure::Busy;
    case SQLITE_CONSTRAINT:
        return SqlFailure::Constraint;
    case SQLITE_READONLY:
        return SqlFailure::ReadOnly;
    case SQLITE_MISMATCH:
    case SQLITE_NOTADB:
        return SqlFailure::Mismatch;
    case SQLITE_INTERRUPT:
        return SqlFailure::Stopped;
    default:
        return SqlFailure::Other;
    }
}

} // namespace

// A cached statement is reset and its bindings cleared when the borrower lets go, so the
// next user starts clean. One that is already borrowed (the same text used while an outer
// loop still steps it) is prepared afresh and finalized on release.
class SqliteDb::Cursor : public SqlCursor {
public:
    Cursor(SqliteDb& owner, sqlite3_stmt* statement, bool cached)
        : owner(owner), statement(statement), cached(cached) {}
    ~Cursor() override { sqlite3_finalize(statement); }

    void Bind(int index, const SqlValue& value) override {
        int rc = SQLITE_OK;
        if (const auto* i = std::get_if<qint64>(&value)) {
            rc = sqlite3_bind_int64(statement, index, *i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(statement, index, *d);
        } else if (const auto* s = std::get_if<QString>(&value)) {
            const QByteArray utf8 = s->toUtf8();
            // The UTF-8 copy dies with this branch, before the statement is stepped, so
            // SQLITE_TRANSIENT has SQLite take its own copy.
            rc = sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(statement, index);
        }
        if (rc != SQLITE_OK)
            Fail(rc);
    }

    bool Step() override {
        // Traced once per run, at the first step, because only then are the parameters bound and
        // their values can be shown. Release clears the flag for the next borrower.
        if (!started && owner.trace) {
            char* sql = sqlite3_expanded_sql(statement);
            // The expanded text is null when memory runs out or the text would exceed SQLite's
            // length limit; the hook then gets the text with its placeholders. Freeing null is
            // harmless.
            owner.trace(sql ? sql : sqlite3_sql(statement));
            sqlite3_free(sql);
        }
        started = true;
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            Fail(rc);
        // The change count survives from the last INSERT, UPDATE or DELETE, so without the
        // read-only test a SELECT run after an UPDATE would be reported as a change.
        if (owner.changed && !sqlite3_stmt_readonly(statement) && sqlite3_changes(owner.db) > 0)
            owner.changed(sqlite3_sql(statement));
        return false;
    }

    bool IsNull(int column) const override {
        return sqlite3_column_type(statement, column) == SQLITE_NULL;
    }
    qint64 Int(int column) const override { return sqlite3_column_int64(statement, column); }
    double Float(int column) const override { return sqlite3_column_double(statement, column); }
    std::string_view Utf8(int column) const override {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The text must be fetched before its length, since the fetch may convert the cell and
        // alter its byte count. A NULL cell gives an empty view.
        return {text ? text : "", std::size_t(sqlite3_column_bytes(statement, column))};
    }
    SqlValue Value(int column) const override {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return Int(column);
        case SQLITE_FLOAT:
            return Float(column);
        case SQLITE_NULL:
            return std::monostate{};
        // Text lands here, and so does a blob, whose bytes are read as UTF-8.
        default: {
            const std::string_view text = Utf8(column);
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        }
    }
    int ColumnCount() const override { return sqlite3_column_count(statement); }
    QString ColumnName(int column) const override {
        return QString::fromUtf8(sqlite3_column_name(statement, column));
    }

    void Release() override {
        // An uncached cursor has no owner but its borrower, so it deletes itself; no member may be
        // touched afterwards.
        if (!cached) {
            delete this;
            return;
        }
        // The reset ends a run left half-way, which would otherwise keep its read open. It does
        // not clear bindings, hence the second call.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        busy = false;
        started = false;
    }

    // True while a cached cursor is lent out. Prepare sets it and Release clears it.
    bool busy = false;

private:
    [[noreturn]] void Fail(int rc) const {
        throw SqlError(FailureOf(rc), sqlite3_errmsg(owner.db));
    }

    SqliteDb& owner;
    sqlite3_stmt* statement;
    bool cached;
    bool started = false;
};

SqliteDb::SqliteDb(const QString& path, int busyTimeoutMs)
    : path(path), busyTimeoutMs(busyTimeoutMs) {
    Open();
}

SqliteDb::~SqliteDb() {
    Close();
}

namespace {

// A new database file is its owner's alone: it holds password hashes and every book, and
// SQLite gives the -wal and -shm files it creates beside it the same rights.
void CreatePrivateFile(const QString& path) {
    // The first two name no file on disk, and a "file:" name is a URI that open would take as a
    // literal file name.
    if (path.isEmpty() || path == QLatin1String(":memory:") ||
        path.startsWith(QLatin1String("file:")))
        return;
    // With O_EXCL this either creates the file or does nothing, so an existing database keeps its
    // rights. A failure is passed over here, and SQLite then opens the path itself and reports
    // what is wrong. An empty file counts as a new database.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

void SqliteDb::Open() {
    CreatePrivateFile(path);
    // A "file:" name is SQLite's URI form, through which a file is opened read-only on purpose.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                      (path.startsWith(QLatin1String("file:")) ? SQLITE_OPEN_URI : 0);
    // Held to the end of the function. The mutex is not recursive, so nothing called from here may
    // take it again.
    const std::lock_guard<std::mutex> lock(opening);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. The message belongs to it and is
        // copied before the handle is closed.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
        throw SqlError(FailureOf(rc), message);
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite opens a file it may not write read-only without saying so.
    readOnly = sqlite3_db_readonly(db, "main") == 1;
    // Open runs from the constructor: name the functions so no override is expected.
    SqliteDb::Exec("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    // Switching to WAL writes to the file, so a read-only connection takes the journal mode as it
    // finds it.
    if (!readOnly)
        RequireWal();
    // Data versions compare only within one connection. After a reopening the old value means
    // nothing, so the call below just records a new starting point.
    dataVersion = -1;
    SqliteDb::OthersAnnounced();
}

// Readers and the writer do not wait for each other only in WAL mode, and SQLite keeps another
// mode without an error when it cannot switch (an in-memory database has its own).
void SqliteDb::RequireWal() {
    SqlStatement mode = SqliteDb::Prepare("PRAGMA journal_mode = WAL");
    const std::string_view set = mode.Step() ? mode.Utf8(0) : std::string_view();
    if (set != "wal" && set != "memory")
        throw SqlError(SqlFailure::Other,
                       "the database cannot use write-ahead logging (journal mode " +
                           std::string(set) + ")");
}

void SqliteDb::Close() noexcept {
    // Deleting a cursor finalizes its statement. This comes first because sqlite3_close refuses to
    // close a connection that still has statements.
    for (auto& [sql, cursor] : cache)
        delete cursor;
    cache.clear();
    const std::lock_guard<std::mutex> lock(opening);
    sqlite3_close(db);
    db = nullptr;
}

void SqliteDb::Interrupt() {
    const std::lock_guard<std::mutex> lock(opening);
    // Close leaves null behind under the same lock, so a late call from another thread finds
    // nothing to interrupt.
    if (db)
        sqlite3_interrupt(db);
}

void SqliteDb::Fail(int code) const {
    throw SqlError(FailureOf(code), sqlite3_errmsg(db));
}

SqlStatement SqliteDb::Prepare(const std::string& sql) {
    auto found = cache.find(sql);
    if (found != cache.end() && !found->second->busy) {
        found->second->busy = true;
        return SqlStatement(found->second);
    }
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc);
    // The text is cached but its cursor is lent out, so this borrower gets one of its own that
    // stays out of the cache.
    if (found != cache.end())
        return SqlStatement(new Cursor(*this, statement, false));
    auto* cursor = new Cursor(*this, statement, true);
    cursor->busy = true;
    cache.emplace(sql, cursor);
    return SqlStatement(cursor);
}

// Takes several statements in one text. They bypass the cursors, so the trace hook sees the whole
// text once and the change hook is not called.
void SqliteDb::Exec(const std::string& sql) {
    if (trace)
        trace(sql);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqlError(FailureOf(rc), text);
    }
}

int SqliteDb::Changes() const {
    return sqlite3_changes(db);
}

void SqliteDb::BeginWrite() {
    // IMMEDIATE takes the writer lock now, waiting up to the busy timeout, instead of at the first
    // change.
    Exec("BEGIN IMMEDIATE");
}

void SqliteDb::BeginRead() {
    // DEFERRED takes no lock yet; the state the transaction sees is fixed by its first read.
    Exec("BEGIN DEFERRED");
}

void SqliteDb::Commit() {
    Exec("COMMIT");
}

void SqliteDb::Rollback() noexcept {
    // Autocommit is on when no transaction is open. SQLite ends one by itself after some errors,
    // such as a full disk, and a ROLLBACK would then fail.
    if (sqlite3_get_autocommit(db))
        return;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (sqlite3_get_autocommit(db))
        return;
    // Still inside the transaction: only a fresh connection is sure to hold no lock.
    Close();
    try {
        Open();
    } catch (...) {
        // The next statement meets the closed connection and reports it.
    }
}

int SqliteDb::SchemaVersion() {
    SqlStatement pragma = Prepare("PRAGMA user_version");
    pragma.Step();
    return int(pragma.Int(0));
}

void SqliteDb::SetSchemaVersion(int version) {
    Exec("PRAGMA user_version = " + std::to_string(version));
}

std::string SqliteDb::TypeOf(SqlColumn type) const {
    switch (type) {
    case SqlColumn::Key:
    // SQLite assigns such a key when the insert gives none, so one spelling serves both kinds.
    case SqlColumn::AutoKey:
        return "INTEGER PRIMARY KEY";
    case SqlColumn::Serial:
        // Without AUTOINCREMENT, deleting the highest row, say 7, would let the next insert use 7
        // again.
        return "INTEGER PRIMARY KEY AUTOINCREMENT";
    case SqlColumn::Integer:
        return "INTEGER";
    case SqlColumn::Number:
        return "REAL";
    case SqlColumn::NoCase:
        return "TEXT COLLATE NOCASE";
    case SqlColumn::Text:
    case SqlColumn::Timestamp:
        return "TEXT";
    }
    return "TEXT";
}

std::string SqliteDb::AppendOnly(const std::string& table) const {
    // ABORT undoes the refused statement and reports a constraint failure, which callers get as
    // SqlFailure::Constraint. The table name goes into the SQL unquoted.
    return "CREATE TRIGGER " + table + "_no_update BEFORE UPDATE ON " + table +
           " BEGIN SELECT RAISE(ABORT, '" + table + " rows cannot be changed'); END;\n" +
           "CREATE TRIGGER " + table + "_no_delete BEFORE DELETE ON " + table +
           " BEGIN SELECT RAISE(ABORT, '" + table + " rows cannot be deleted'); END;\n";
}

std::string SqliteDb::Now() const {
    // Gives text such as 2024-03-05 14:07:09.250. Its fixed width makes text order the order of
    // the local clock.
    return "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')";
}

std::string SqliteDb::IdsOfJsonList(int index) const {
    // For index 2 the subquery reads ?2; bound to [4,9] it yields the rows 4 and 9.
    return "SELECT value FROM json_each(?" + std::to_string(index) + ")";
}

std::string SqliteDb::OrderedJoin() const {
    // Without table statistics the planner would rather start from the other table.
    return "CROSS JOIN";
}

std::string SqliteDb::OleNow() const {
    // The Julian day 2415018.5 is midnight of 30 December 1899, OLE day 0. Noon of 1 January 1900
    // is 2415021.0 and gives 2.5.
    return "julianday('now', 'localtime') - 2415018.5";
}

void SqliteDb::Announce(const std::string&) {
    // Other connections see the commit in their data version.
}

std::vector<std::string> SqliteDb::OthersAnnounced() {
    // The data version moves only with commits of other connections.
    SqlStatement pragma = SqliteDb::Prepare("PRAGMA data_version");
    pragma.Step();
    const qint64 version = pragma.Int(0);
    // A negative value marks the first look, which reports nothing. Going from 3 to 5 gives one
    // empty topic, and 5 again gives none.
    const bool moved = dataVersion >= 0 && version != dataVersion;
    dataVersion = version;
    return moved ? std::vector<std::string>{std::string()} : std::vector<std::string>{};
}

void SqliteDb::Trace(std::function<void(const std::string& sql)> hook) {
    trace = std::move(hook);
}

void SqliteDb::OnChange(std::function<void(const std::string& sql)> hook) {
    changed = std::move(hook);
}

void SqliteDb::CopyTo(SqliteDb& target) {
    sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", db, "main");
    if (!backup)
        target.Fail(sqlite3_errcode(target.db));
    // The -1 copies all pages in one call. The backup must be finished whether or not that worked,
    // so the result is judged only afterwards.
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        target.Fail(stepped);
}
