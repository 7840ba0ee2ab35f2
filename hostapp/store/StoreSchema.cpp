#include "hostapp/store/StoreSchema.h"

#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/SqlDb.h"

#include <sqlite3.h>

#include <string>

namespace {

// NOCASE makes logins and parameter names unique regardless of case, but SQLite folds only the
// letters A to Z. The REFERENCES clauses and cascades take effect only on a connection with
// foreign_keys switched on. audit.l_user references no table, so removing a user is not blocked by
// his audit rows, while adjustment_run.l_user does block it.
constexpr const char* kBaseTables = R"sql(
CREATE TABLE users (
    l_id INTEGER PRIMARY KEY,
    vc_login TEXT NOT NULL UNIQUE COLLATE NOCASE,
    vc_name TEXT NOT NULL,
    vc_password TEXT NOT NULL,
    l_admin INTEGER NOT NULL DEFAULT 0 CHECK (l_admin IN (0, 1))
);
CREATE TABLE books (
    l_id INTEGER PRIMARY KEY CHECK (l_id > 0),
    vc_name TEXT NOT NULL,
    l_type INTEGER NOT NULL
);
CREATE TABLE book_rights (
    l_user INTEGER NOT NULL REFERENCES users(l_id) ON DELETE CASCADE,
    l_book INTEGER NOT NULL REFERENCES books(l_id) ON DELETE CASCADE,
    l_rights INTEGER NOT NULL CHECK (l_rights BETWEEN 0 AND 15),
    PRIMARY KEY (l_user, l_book)
);
CREATE TABLE sys_param (
    l_book INTEGER NOT NULL CHECK (l_book >= 0),
    vc_name TEXT NOT NULL COLLATE NOCASE,
    vc_value TEXT NOT NULL,
    PRIMARY KEY (l_book, vc_name)
);
CREATE TABLE sys_param_encrypt (
    vc_csdm TEXT PRIMARY KEY COLLATE NOCASE,
    l_jmfs INTEGER NOT NULL
);
CREATE TABLE fund (
    l_book INTEGER NOT NULL REFERENCES books(l_id) ON DELETE CASCADE,
    vc_jjdm TEXT NOT NULL,
    vc_name TEXT NOT NULL,
    PRIMARY KEY (l_book, vc_jjdm)
);
CREATE TABLE trust_group (
    l_id INTEGER PRIMARY KEY,
    l_book INTEGER NOT NULL REFERENCES books(l_id) ON DELETE CASCADE,
    vc_name TEXT NOT NULL
);
CREATE INDEX trust_group_book ON trust_group(l_book);
CREATE TABLE sales_agent (
    vc_code TEXT PRIMARY KEY,
    vc_name TEXT NOT NULL
);
CREATE TABLE counterparty (
    vc_code TEXT PRIMARY KEY,
    vc_name TEXT NOT NULL,
    l_kind INTEGER NOT NULL
);
CREATE TABLE calendar_day (
    d_date TEXT PRIMARY KEY CHECK (length(d_date) = 8),
    l_working INTEGER NOT NULL CHECK (l_working IN (0, 1))
);
CREATE TABLE adjustment_run (
    l_id INTEGER PRIMARY KEY,
    l_lb INTEGER NOT NULL,
    vc_books TEXT NOT NULL,
    d_begin TEXT NOT NULL,
    d_end TEXT NOT NULL,
    l_count INTEGER NOT NULL,
    l_user INTEGER NOT NULL REFERENCES users(l_id),
    d_time TEXT NOT NULL
);
CREATE TABLE audit (
    l_id INTEGER PRIMARY KEY AUTOINCREMENT,
    d_time TEXT NOT NULL,
    l_user INTEGER NOT NULL,
    vc_service TEXT NOT NULL,
    l_record INTEGER,
    vc_before TEXT NOT NULL,
    vc_after TEXT NOT NULL
);
CREATE TRIGGER audit_no_update BEFORE UPDATE ON audit
BEGIN SELECT RAISE(ABORT, 'audit rows cannot be changed'); END;
CREATE TRIGGER audit_no_delete BEFORE DELETE ON audit
BEGIN SELECT RAISE(ABORT, 'audit rows cannot be deleted'); END;
)sql";

// A book field must be filled and name an existing book; a trust group may stay NULL, but a value
// must exist in trust_group. Other kinds get only their SQL type.
std::string FieldColumn(const FieldDecl& field) {
    std::string column = std::string(field.column) + " " + SqlType(field.kind);
    if (field.kind == FieldKind::Book)
        column += " NOT NULL REFERENCES books(l_id)";
    if (field.kind == FieldKind::TrustGroup)
        column += " REFERENCES trust_group(l_id)";
    return column;
}

// A record keeps its identity and type; its versions are rows: slot 0 the base (in force,
// pending new or pending deletion), slot 1 the pending modification (flag 2).
std::string FamilyTables(const FamilyDecl& family) {
    const std::string record = family.recordTable;
    const std::string row = family.rowTable;
    // AUTOINCREMENT keeps the id of a deleted record from being given to a new one.
    std::string sql = "CREATE TABLE " + record +
                      " (l_id INTEGER PRIMARY KEY AUTOINCREMENT, l_lb INTEGER NOT NULL,"
                      " l_tzbz INTEGER NOT NULL DEFAULT 0, d_tzsj TEXT);\n";
    sql += "CREATE TABLE " + row + " (l_id INTEGER NOT NULL REFERENCES " + record +
           "(l_id) ON DELETE CASCADE,"
           " l_slot INTEGER NOT NULL CHECK (l_slot IN (0, 1)),"
           " l_xgbz INTEGER NOT NULL CHECK (l_xgbz BETWEEN 0 AND 3),"
           " l_maker INTEGER REFERENCES users(l_id), l_fhr INTEGER REFERENCES users(l_id),"
           " l_deluser INTEGER REFERENCES users(l_id), d_make TEXT, d_fh TEXT";
    for (const FieldDecl& field : family.fields)
        sql += ", " + FieldColumn(field);
    // The key allows at most two rows per record, one per slot. The CHECK ties slot and flag both
    // ways: slot 1 with flag 0 fails, and so does slot 0 with flag 2.
    sql += ", PRIMARY KEY (l_id, l_slot), CHECK ((l_slot = 1) = (l_xgbz = 2)));\n";
    // l_ztbh and d_qrrq are not among the fixed columns above, so every family must declare both
    // fields or this statement fails.
    sql += "CREATE INDEX " + row + "_book_date ON " + row + "(l_ztbh, d_qrrq);\n";
    sql += "CREATE INDEX " + record + "_type ON " + record + "(l_lb);\n";
    return sql;
}

// The tables follow the field lists as they are when the file is created. A field added to a
// family later reaches existing files only through a further step.
void CreateVersion1(SqlDb& db) {
    std::string sql = kBaseTables;
    for (const FamilyDecl* family : Families())
        sql += FamilyTables(*family);
    db.Exec(sql);
}

// The check value of the installation key the encrypted parameters are written under.
void AddKeyCheck(SqlDb& db) {
    // The CHECK on l_id limits the table to a single row.
    db.Exec("CREATE TABLE install_key_check (l_id INTEGER PRIMARY KEY CHECK (l_id = 1),"
            " vc_check TEXT NOT NULL);");
}

using Step = void (*)(SqlDb&);
// kSteps[v] takes a file from version v to v + 1. Raising kSchemaVersion needs a new entry at the
// end, since an array element left out is a null pointer that the loop would call.
constexpr Step kSteps[kSchemaVersion] = {CreateVersion1, AddKeyCheck};

// SQLite reports 0 for a newly created file, which makes every step run.
int UserVersion(SqlDb& db) {
    SqlStatement pragma = db.Prepare("PRAGMA user_version");
    pragma.Step();
    return int(pragma.Int(0));
}

} // namespace

void UpgradeSchema(SqlDb& db) {
    // A current file needs no write lock, so opening never waits for another writer.
    if (UserVersion(db) == kSchemaVersion)
        return;
    SqlTransaction transaction(db);
    // Read again inside the transaction, because another process may have upgraded the file since
    // the check above; the loop then finds nothing to do.
    const int version = UserVersion(db);
    if (version > kSchemaVersion)
        throw SqlError(SQLITE_MISMATCH, "the database was written by a newer version (schema " +
                                            std::to_string(version) + ")");
    // A new file at 0 runs both steps, a file at 1 only AddKeyCheck.
    for (int step = version; step < kSchemaVersion; ++step)
        kSteps[step](db);
    db.Exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.Commit();
}
