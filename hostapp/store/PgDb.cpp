/*
 * Runs the store's SQL on a PostgreSQL server over one libpq connection. Prepare translates the
 * placeholders, prepares each text once per connection and hands out a Cursor, which sends its
 * bound values on the first Step and then walks the result held in memory. Exec takes the other
 * path: plain text, possibly several statements, without parameters, used for transactions,
 * settings and schema. Server errors from both become SqlError, sorted by SQLSTATE. Connect sets
 * up all session state, so a replaced connection starts with the same settings, an empty statement
 * cache and the same notification channel.
 */
#include "hostapp/store/PgDb.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Every desk's write transaction takes this one lock first: writers queue as they do on
// the embedded engine, and a read-modify-write inside a call cannot interleave with
// another desk's.
constexpr const char* kWriterLock = "SELECT pg_advisory_xact_lock(7231401)";

// The role every desk's login is a member of; the database's owner gives it its rights.
constexpr const char* kDeskRole = "riviru_desk";

// Committed changes of records are announced on this channel.
constexpr const char* kChannel = "riviru_records";

// Type OIDs as PQftype reports them; Cursor::Value picks the C++ type by them.
constexpr unsigned kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
                   kNumeric = 1700;

// Sorts by SQLSTATE: class 23 is a broken constraint and P0001 a RAISE EXCEPTION, which is how
// refuse_change reports. Lock timeout, serialization failure and deadlock count as Busy, a
// cancelled statement (57014) as Stopped, a read-only transaction or a missing privilege as
// ReadOnly. A null state, as when the connection broke and the server sent no error, gives Other.
SqlFailure FailureOf(const char* state) {
    const std::string_view code = state ? state : "";
    if (code.starts_with("23") || code == "P0001")
        return SqlFailure::Constraint;
    if (code == "55P03" || code == "40001" || code == "40P01")
        return SqlFailure::Busy;
    if (code == "57014")
        return SqlFailure::Stopped;
    if (code == "25006" || code == "42501")
        return SqlFailure::ReadOnly;
    return SqlFailure::Other;
}

// Prefers the server's bare primary message; without one it takes libpq's connection message,
// which ends in a newline, hence the trimming.
std::string Message(const PGresult* result, pg_conn* conn) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string text = primary ? primary : PQerrorMessage(conn);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Without a processor of its own, libpq prints notices to stderr, for instance when CREATE TABLE
// IF NOT EXISTS finds its table.
void IgnoreNotice(void*, const char*) {}

} // namespace

// Plain marks are numbered from 1 in their order, numbered ones keep their number: "a = ? AND b =
// ?" becomes "a = $1 AND b = $2", and "?3" becomes "$3". The two do not share a count, so "?2, ?"
// becomes "$2, $1"; a statement should keep to one style. A doubled quote inside a literal closes
// and reopens it, which leaves the text unchanged.
std::string PgPlaceholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    int next = 0;
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            out += c;
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        if (c != '?') {
            out += c;
            continue;
        }
        std::size_t end = i + 1;
        while (end < sql.size() && sql[end] >= '0' && sql[end] <= '9')
            ++end;
        out += '$';
        if (end == i + 1) {
            out += std::to_string(++next);
        } else {
            out.append(sql, i + 1, end - i - 1);
            // The loop's own increment then moves on to the first character after the digits.
            i = end - 1;
        }
    }
    return out;
}

// One run of a prepared statement. It is created on the heap by Prepare and deletes itself in
// Release; it owns the result, so a view from Utf8 is good only while the cursor lives.
class PgDb::Cursor : public SqlCursor {
public:
    // The slots are sized by the server's own parameter count. A slot that is not bound stays
    // empty and is sent as NULL.
    Cursor(PgDb& owner, const Prepared& statement, std::string sql)
        : owner(owner), name(statement.name), sql(std::move(sql)),
          values(std::size_t(statement.parameters)) {}
    ~Cursor() override { PQclear(result); }

    void Bind(int index, const SqlValue& value) override {
        if (index < 1 || std::size_t(index) > values.size())
            throw SqlError(SqlFailure::Other,
                           "parameter " + std::to_string(index) + " out of range in " + sql);
        std::optional<std::string>& slot = values[std::size_t(index) - 1];
        if (const auto* i = std::get_if<qint64>(&value)) {
            slot = std::to_string(*i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            // The shortest text that reads back as the same double.
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, *d).ptr;
            slot = std::string(buffer, end);
        } else if (const auto* s = std::get_if<QString>(&value)) {
            slot = s->toStdString();
        } else {
            slot.reset();
        }
    }

    // The first call executes the statement, so binding has to come before it. The row index
    // starts at -1 and moves onto row 0 then; a command that returns no rows gives false at once,
    // yet has run.
    bool Step() override {
        if (!result)
            Execute();
        return ++row < PQntuples(result);
    }

    bool IsNull(int column) const override { return PQgetisnull(result, row, column); }
    // Values arrive as text. Parsing stops at the first character that is not a digit, so "12.50"
    // gives 12; only text that does not parse as a qint64 at all goes through Float.
    qint64 Int(int column) const override {
        const std::string_view text = Utf8(column);
        qint64 value = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
            return qint64(Float(column));
        return value;
    }
    double Float(int column) const override {
        return std::strtod(PQgetvalue(result, row, column), nullptr);
    }
    std::string_view Utf8(int column) const override {
        return {PQgetvalue(result, row, column), std::size_t(PQgetlength(result, row, column))};
    }
    // A numeric becomes a double here; code that needs the server's exact digits reads Utf8. Types
    // not listed come back as their text, a boolean as "t" or "f".
    SqlValue Value(int column) const override {
        if (IsNull(column))
            return std::monostate{};
        switch (PQftype(result, column)) {
        case kInt2:
        case kInt4:
        case kInt8:
            return Int(column);
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return Float(column);
        default: {
            const std::string_view text = Utf8(column);
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        }
    }
    int ColumnCount() const override { return result ? PQnfields(result) : 0; }
    QString ColumnName(int column) const override {
        return QString::fromUtf8(PQfname(result, column));
    }
    void Release() override { delete this; }

private:
    void Execute() {
        std::vector<const char*> pointers;
        pointers.reserve(values.size());
        // The pointers borrow from the bound values, which stay untouched until the call returns;
        // a null pointer stands for SQL NULL.
        for (const auto& value : values)
            pointers.push_back(value ? value->c_str() : nullptr);
        if (owner.trace)
            owner.trace(Expanded());
        // The result is stored before its status is looked at, so the destructor frees it when the
        // throw below is taken.
        result = PQexecPrepared(owner.conn, name.c_str(), int(pointers.size()), pointers.data(),
                                nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            throw SqlError(FailureOf(PQresultErrorField(result, PG_DIAG_SQLSTATE)),
                           Message(result, owner.conn));
        // The count is empty text for commands that have none, such as CREATE; `changes` then
        // keeps its former value. The hook runs right after the statement, before any commit, and
        // not when zero rows were touched.
        const char* tuples = PQcmdTuples(result);
        if (*tuples && status == PGRES_COMMAND_OK) {
            owner.changes = std::atoi(tuples);
            if (owner.changes > 0 && owner.changed)
                owner.changed(sql);
        }
    }

    // Builds text for the trace hook only; the server gets the values separately. Marks are
    // replaced from the highest number down, because "$1" is also the beginning of "$12".
    std::string Expanded() const {
        std::string text = sql;
        for (std::size_t i = values.size(); i > 0; --i) {
            const std::string mark = "$" + std::to_string(i);
            const std::string shown = values[i - 1] ? "'" + *values[i - 1] + "'" : "NULL";
            for (std::size_t at = text.find(mark); at != std::string::npos;
                 at = text.find(mark, at + shown.size()))
                text.replace(at, mark.size(), shown);
        }
        return text;
    }

    PgDb& owner;
    std::string name;
    std::string sql;
    std::vector<std::optional<std::string>> values;
    PGresult* result = nullptr;
    int row = -1;
};

PgDb::PgDb(const QString& uri, int busyTimeoutMs, const QString& password)
    : uri(uri.toStdString()), password(password.toStdString()), busyTimeoutMs(busyTimeoutMs) {
    Connect();
}

PgDb::~PgDb() {
    Disconnect();
}

// The cancel key is freed under the mutex, since Interrupt may be using it from another thread.
// Both libpq calls accept null, so a second call, or one after a failed Connect, does nothing.
void PgDb::Disconnect() noexcept {
    {
        const std::lock_guard<std::mutex> lock(cancelling);
        PQfreeCancel(cancel);
        cancel = nullptr;
    }
    PQfinish(conn);
    conn = nullptr;
}

// Touches only the cancel key, not the connection, which another thread may be busy with. The
// request does not wait for the statement to end; when it takes effect, that statement fails with
// 57014 and is reported as Stopped.
void PgDb::Interrupt() {
    const std::lock_guard<std::mutex> lock(cancelling);
    char error[256];
    if (cancel)
        PQcancel(cancel, error, int(sizeof error));
}

void PgDb::Connect() {
    // With an empty password the null key ends the list after "dbname", leaving libpq to its other
    // sources. The last argument of the connect call makes libpq expand "dbname" as a full URI.
    const char* keys[] = {"dbname", password.empty() ? nullptr : "password", nullptr};
    const char* values[] = {uri.c_str(), password.c_str(), nullptr};
    conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        PQfinish(conn);
        conn = nullptr;
        throw SqlError(SqlFailure::Other, message);
    }
    PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
    {
        const std::lock_guard<std::mutex> lock(cancelling);
        cancel = PQgetCancel(conn);
    }
    // Prepared statements belong to the server session, so the names cached from an earlier
    // connection mean nothing on this one.
    prepared.clear();
    // lock_timeout counts in milliseconds: with 5000, a statement waiting longer than five seconds
    // for a lock fails with 55P03, reported as Busy. LISTEN also holds per session and has to be
    // repeated here.
    Exec("SET client_encoding = 'UTF8'; SET lock_timeout = " + std::to_string(busyTimeoutMs) +
         "; SET idle_in_transaction_session_timeout = 0; LISTEN " + kChannel);
    // A standby, or a database or user set to read only, takes no writes.
    PGresult* result = PQexec(conn, "SHOW transaction_read_only");
    readOnly = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 &&
               std::string_view(PQgetvalue(result, 0, 0)) == "on";
    PQclear(result);
}

void PgDb::Fail(const char* what) const {
    throw SqlError(SqlFailure::Other, std::string(what) + ": " + PQerrorMessage(conn));
}

SqlStatement PgDb::Prepare(const std::string& sql) {
    auto found = prepared.find(sql);
    if (found == prepared.end()) {
        // Names run s1, s2 and so on. They stay unique because the cache only grows until Connect
        // empties it.
        const std::string name = "s" + std::to_string(prepared.size() + 1);
        const std::string text = PgPlaceholders(sql);
        PGresult* result = PQprepare(conn, name.c_str(), text.c_str(), 0, nullptr);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        // Built before the result is cleared, as the error fields point into it.
        const SqlError error(FailureOf(PQresultErrorField(result, PG_DIAG_SQLSTATE)),
                             Message(result, conn));
        PQclear(result);
        if (!ok)
            throw error;
        PGresult* described = PQdescribePrepared(conn, name.c_str());
        const int parameters = PQnparams(described);
        PQclear(described);
        found = prepared.emplace(sql, Prepared{name, parameters}).first;
    }
    // A fresh cursor for each call, so the same text can be open twice with different values.
    return SqlStatement(new Cursor(*this, found->second, PgPlaceholders(sql)));
}

// Neither `changes` nor the change hook is touched here, so row changes that must be noticed go
// through Prepare.
void PgDb::Exec(const std::string& sql) {
    if (trace)
        trace(sql);
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const SqlError error(FailureOf(PQresultErrorField(result, PG_DIAG_SQLSTATE)),
                             Message(result, conn));
        PQclear(result);
        throw error;
    }
    PQclear(result);
}

// The advisory lock is released by the server when the transaction ends. If waiting for it times
// out, BEGIN has already taken effect, so the caller still has to call Rollback.
void PgDb::BeginWrite() {
    Exec(std::string("BEGIN; ") + kWriterLock);
}

// Repeatable read gives all statements of the transaction one snapshot, so several queries agree
// with each other while writers commit.
void PgDb::BeginRead() {
    Exec("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

void PgDb::Commit() {
    Exec("COMMIT");
}

// May be called when no transaction is open and then does nothing, so cleanup code can call it
// without asking.
void PgDb::Rollback() noexcept {
    if (!conn || PQtransactionStatus(conn) == PQTRANS_IDLE)
        return;
    PQclear(PQexec(conn, "ROLLBACK"));
    if (PQtransactionStatus(conn) == PQTRANS_IDLE)
        return;
    // A connection that cannot leave its transaction is replaced by a fresh one.
    Disconnect();
    try {
        Connect();
    } catch (...) {
        // The next statement meets the missing connection and reports it.
    }
}

// to_regclass gives NULL for a missing table where a direct SELECT would raise an error and abort
// an open transaction. Both a missing and an empty table count as version 0.
int PgDb::SchemaVersion() {
    SqlStatement table = Prepare("SELECT to_regclass('schema_version') IS NOT NULL");
    table.Step();
    if (table.Utf8(0) != "t")
        return 0;
    SqlStatement version = Prepare("SELECT l_version FROM schema_version");
    return version.Step() ? int(version.Int(0)) : 0;
}

// Delete and insert travel in one Exec, which keeps the table at a single row.
void PgDb::SetSchemaVersion(int version) {
    // Anyone may read the version, so a desk that may not upgrade learns why it cannot open.
    Exec("CREATE TABLE IF NOT EXISTS schema_version (l_version integer NOT NULL);"
         " GRANT SELECT ON schema_version TO PUBLIC;"
         " DELETE FROM schema_version; INSERT INTO schema_version VALUES (" +
         std::to_string(version) + ")");
}

std::string PgDb::TypeOf(SqlColumn type) const {
    switch (type) {
    case SqlColumn::Key:
        return "bigint PRIMARY KEY";
    case SqlColumn::AutoKey:
    case SqlColumn::Serial:
        // BY DEFAULT lets an insert bring its own id, but such an id does not advance the sequence
        // behind the column.
        return "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    case SqlColumn::Integer:
        return "bigint";
    case SqlColumn::Number:
        return "numeric";
    case SqlColumn::NoCase:
        return "text COLLATE nocase";
    case SqlColumn::Text:
        return "text";
    case SqlColumn::Timestamp:
        return "timestamptz";
    }
    return "text";
}

// Has to run before the tables: NoCase columns name this collation and AppendOnly's triggers name
// this function. Level 2 ignores case but still tells accents apart, and the collation must be
// nondeterministic for "abc" = "ABC" to hold.
std::string PgDb::SchemaPrelude() const {
    return "CREATE COLLATION IF NOT EXISTS nocase"
           " (provider = icu, locale = 'und-u-ks-level2', deterministic = false);\n"
           "CREATE OR REPLACE FUNCTION refuse_change() RETURNS trigger LANGUAGE plpgsql AS"
           " $$ BEGIN RAISE EXCEPTION '% rows cannot be %', TG_TABLE_NAME,"
           " CASE TG_OP WHEN 'UPDATE' THEN 'changed' ELSE 'deleted' END; END $$;\n";
}

// Row triggers do not fire on TRUNCATE, hence the second, statement-level one. The triggers also
// stop the table's owner, whom the REVOKE does not bind. The name is pasted in as it is, so it has
// to be a plain identifier.
std::string PgDb::AppendOnly(const std::string& table) const {
    return "CREATE TRIGGER " + table + "_append_only BEFORE UPDATE OR DELETE ON " + table +
           " FOR EACH ROW EXECUTE FUNCTION refuse_change();\n" + "CREATE TRIGGER " + table +
           "_no_truncate BEFORE TRUNCATE ON " + table +
           " FOR EACH STATEMENT EXECUTE FUNCTION refuse_change();\n" +
           "REVOKE UPDATE, DELETE, TRUNCATE ON " + table + " FROM PUBLIC;\n";
}

bool PgDb::MayChangeSchema() {
    SqlStatement owner = Prepare("SELECT pg_has_role(current_user, datdba, 'USAGE') FROM"
                                 " pg_database WHERE datname = current_database()");
    return owner.Step() && owner.Utf8(0) == "t";
}

// Roles belong to the whole server, not one database, so the role may already exist; then only the
// schema rights are set.
std::string PgDb::DeskRole() const {
    const std::string role = kDeskRole;
    return "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + role +
           "') THEN CREATE ROLE " + role +
           " NOLOGIN; END IF; EXCEPTION WHEN insufficient_privilege THEN RAISE EXCEPTION"
           " 'the role " +
           role + " is missing and % may not make it: a superuser makes it with CREATE ROLE " +
           role + " NOLOGIN', current_user; END $$;\n" +
           "REVOKE CREATE ON SCHEMA public FROM PUBLIC;\n" + "GRANT USAGE ON SCHEMA public TO " +
           role + ";\n";
}

// The grant covers the tables that exist when it runs, so this comes after they are created. The
// revokes must follow the grant, which would otherwise give the rights back.
std::string PgDb::DeskRights() const {
    const std::string role = kDeskRole;
    return "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role +
           ";\n" + "REVOKE UPDATE, DELETE, TRUNCATE ON audit FROM " + role + ";\n" +
           "REVOKE INSERT, UPDATE, DELETE ON schema_version FROM " + role + ";\n";
}

std::string PgDb::Now() const {
    return "now()";
}

// `index` is the number of the parameter holding the list; "[3,7]" yields two rows, 3 and 7.
std::string PgDb::IdsOfJsonList(int index) const {
    return "SELECT CAST(json_array_elements_text(CAST(?" + std::to_string(index) +
           " AS json)) AS bigint)";
}

std::string PgDb::OrderedJoin() const {
    return "JOIN";
}

// Days with the time as a fraction, in the session's local time: midnight of the Unix epoch day
// gives 25569.0 and the following noon 25570.5.
std::string PgDb::OleNow() const {
    return "CAST(EXTRACT(EPOCH FROM localtimestamp) / 86400 + 25569 AS double precision)";
}

// NOTIFY itself takes no parameters, so pg_notify is used. Inside a transaction the server
// delivers the message at commit and drops it on rollback.
void PgDb::Announce(const std::string& topic) {
    SqlStatement notify = Prepare(std::string("SELECT pg_notify('") + kChannel + "', ?1)");
    notify.Bind(1, QString::fromStdString(topic)).Run();
}

// Collects what has arrived without waiting for more. The server also sends a session its own
// notifications; these are told apart by the backend's process id and left out, but freed all the
// same.
std::vector<std::string> PgDb::OthersAnnounced() {
    std::vector<std::string> topics;
    if (!PQconsumeInput(conn))
        Fail("the server connection is lost");
    const int self = PQbackendPID(conn);
    while (PGnotify* note = PQnotifies(conn)) {
        if (note->be_pid != self)
            topics.emplace_back(note->extra);
        PQfreemem(note);
    }
    return topics;
}

void PgDb::Trace(std::function<void(const std::string& sql)> hook) {
    trace = std::move(hook);
}

void PgDb::OnChange(std::function<void(const std::string& sql)> hook) {
    changed = std::move(hook);
}
