#include "hostapp/store/StoreSchema.h"

#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/SqlDb.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr const char* kBaseTables = R"sql(
CREATE TABLE users (
    l_id {auto},
    vc_login {nocase} NOT NULL UNIQUE,
    vc_name {text} NOT NULL,
    vc_password {text} NOT NULL,
    l_admin {int} NOT NULL DEFAULT 0 CHECK (l_admin IN (0, 1))
);
CREATE TABLE books (
    l_id {key} CHECK (l_id > 0),
    vc_name {text} NOT NULL,
    l_type {int} NOT NULL
);
CREATE TABLE book_rights (
    l_user {int} NOT NULL REFERENCES users(l_id) ON DELETE CASCADE,
    l_book {int} NOT NULL REFERENCES books(l_id) ON DELETE CASCADE,
    l_rights {int} NOT NULL CHECK (l_rights BETWEEN 0 AND 15),
    PRIMARY KEY (l_user, l_book)
);
CREATE TABLE sys_param (
    l_book {int} NOT NULL CHECK (l_book >= 0),
    vc_name {nocase} NOT NULL,
    vc_value {text} NOT NULL,
    PRIMARY KEY (l_book, vc_name)
);
CREATE TABLE sys_param_encrypt (
    vc_csdm {nocase} PRIMARY KEY,
    l_jmfs {int} NOT NULL
);
CREATE TABLE fund (
    l_book {int} NOT NULL REFERENCES books(l_id) ON DELETE CASCADE,
    vc_jjdm {text} NOT NULL,
    vc_name {text} NOT NULL,
    PRIMARY KEY (l_book, vc_jjdm)
);
CREATE TABLE trust_group (
    l_id {auto},
    l_book {int} NOT NULL REFERENCES books(l_id) ON DELETE CASCADE,
    vc_name {text} NOT NULL
);
CREATE INDEX trust_group_book ON trust_group(l_book);
CREATE TABLE sales_agent (
    vc_code {text} PRIMARY KEY,
    vc_name {text} NOT NULL
);
CREATE TABLE counterparty (
    vc_code {text} PRIMARY KEY,
    vc_name {text} NOT NULL,
    l_kind {int} NOT NULL
);
CREATE TABLE calendar_day (
    d_date {text} PRIMARY KEY CHECK (length(d_date) = 8),
    l_working {int} NOT NULL CHECK (l_working IN (0, 1))
);
CREATE TABLE adjustment_run (
    l_id {auto},
    l_lb {int} NOT NULL,
    vc_books {text} NOT NULL,
    d_begin {text} NOT NULL,
    d_end {text} NOT NULL,
    l_count {int} NOT NULL,
    l_user {int} NOT NULL REFERENCES users(l_id),
    d_time {time} NOT NULL
);
CREATE TABLE audit (
    l_id {serial},
    d_time {time} NOT NULL,
    l_user {int} NOT NULL,
    vc_service {text} NOT NULL,
    l_record {int},
    vc_before {text} NOT NULL,
    vc_after {text} NOT NULL
);
)sql";

// The tables with each engine's spelling of the column types.
std::string Spelled(const SqlDb& db, std::string sql) {
    static const std::pair<const char*, SqlColumn> kTypes[] = {
        {"{key}", SqlColumn::Key},       {"{auto}", SqlColumn::AutoKey},
        {"{serial}", SqlColumn::Serial}, {"{int}", SqlColumn::Integer},
        {"{num}", SqlColumn::Number},    {"{text}", SqlColumn::Text},
        {"{nocase}", SqlColumn::NoCase}, {"{time}", SqlColumn::Timestamp},
    };
    for (const auto& [token, type] : kTypes) {
        const std::string spelled = db.TypeOf(type);
        const std::size_t length = std::strlen(token);
        for (std::size_t at = sql.find(token); at != std::string::npos;
             at = sql.find(token, at + spelled.size()))
            sql.replace(at, length, spelled);
    }
    return sql;
}

std::string FieldColumn(const SqlDb& db, const FieldDecl& field) {
    std::string column = std::string(field.column) + " " + db.TypeOf(SqlType(field.kind));
    if (field.kind == FieldKind::Book)
        column += " NOT NULL REFERENCES books(l_id)";
    if (field.kind == FieldKind::TrustGroup)
        column += " REFERENCES trust_group(l_id)";
    return column;
}

// A record keeps its identity and type; its versions are rows: slot 0 the base (in force,
// pending new or pending deletion), slot 1 the pending modification (flag 2).
std::string FamilyTables(const SqlDb& db, const FamilyDecl& family) {
    const std::string record = family.recordTable;
    const std::string row = family.rowTable;
    std::string sql = "CREATE TABLE " + record +
                      " (l_id {serial}, l_lb {int} NOT NULL,"
                      " l_tzbz {int} NOT NULL DEFAULT 0, d_tzsj {time});\n";
    sql += "CREATE TABLE " + row + " (l_id {int} NOT NULL REFERENCES " + record +
           "(l_id) ON DELETE CASCADE,"
           " l_slot {int} NOT NULL CHECK (l_slot IN (0, 1)),"
           " l_xgbz {int} NOT NULL CHECK (l_xgbz BETWEEN 0 AND 3),"
           " l_maker {int} REFERENCES users(l_id), l_fhr {int} REFERENCES users(l_id),"
           " l_deluser {int} REFERENCES users(l_id), d_make {time}, d_fh {time}";
    for (const FieldDecl& field : family.fields)
        sql += ", " + FieldColumn(db, field);
    sql += ", PRIMARY KEY (l_id, l_slot), CHECK ((l_slot = 1) = (l_xgbz = 2)));\n";
    sql += "CREATE INDEX " + row + "_book_date ON " + row + "(l_ztbh, d_qrrq);\n";
    sql += "CREATE INDEX " + record + "_type ON " + record + "(l_lb);\n";
    return Spelled(db, sql);
}

void CreateVersion1(SqlDb& db) {
    std::string sql = db.SchemaPrelude() + Spelled(db, kBaseTables) + db.AppendOnly("audit");
    for (const FamilyDecl* family : Families())
        sql += FamilyTables(db, *family);
    db.Exec(sql);
}

// The check value of the installation key the encrypted parameters are written under.
void AddKeyCheck(SqlDb& db) {
    db.Exec(Spelled(db, "CREATE TABLE install_key_check (l_id {key} CHECK (l_id = 1),"
                        " vc_check {text} NOT NULL);"));
}

// A family's record versions and makers, the makers of pending records taken from their rows.
std::string VersionsAndMakersSql(const FamilyDecl& family) {
    const std::string record = family.recordTable;
    const std::string makers = MakerTable(family);
    const std::string maker = "CASE WHEN l_xgbz = 3 THEN l_deluser ELSE l_maker END";
    return "ALTER TABLE " + record +
           " ADD COLUMN l_version {int} NOT NULL DEFAULT 1;\n"
           "CREATE TABLE " +
           makers + " (l_id {int} NOT NULL REFERENCES " + record +
           "(l_id) ON DELETE CASCADE,"
           " l_user {int} NOT NULL REFERENCES users(l_id),"
           " PRIMARY KEY (l_id, l_user));\n"
           "INSERT INTO " +
           makers + " (l_id, l_user) SELECT DISTINCT l_id, " + maker + " FROM " + family.rowTable +
           " WHERE l_xgbz > 0 AND " + maker + " IS NOT NULL;\n";
}

// Every record counts its changes, and a pending change keeps all who made it. Records
// pending at the upgrade keep the makers their rows name.
void AddVersionsAndMakers(SqlDb& db) {
    for (const FamilyDecl* family : Families())
        db.Exec(Spelled(db, VersionsAndMakersSql(*family)));
}

// On the server the desks work as a role of their own, not as the database's owner, so that
// none of them can change the schema or the audit's trigger.
void AddDeskRole(SqlDb& db) {
    if (const std::string sql = db.DeskRole(); !sql.empty())
        db.Exec(sql);
}

// A record's history is read from the audit by record: without this, by reading all of it.
void IndexAuditByRecord(SqlDb& db) {
    db.Exec("CREATE INDEX audit_record ON audit(l_record);");
}

// A list of one book reads its rows in the order it answers them (date, then id) straight
// from the index, instead of sorting them all before the first.
void IndexRowsByBookDateAndId(SqlDb& db) {
    for (const FamilyDecl* family : Families()) {
        const std::string index = std::string(family->rowTable) + "_book_date";
        db.Exec("DROP INDEX " + index);
        db.Exec("CREATE INDEX " + index + " ON " + family->rowTable + "(l_ztbh, d_qrrq, l_id)");
    }
}

using Step = void (*)(SqlDb&);
constexpr Step kSteps[kSchemaVersion] = {CreateVersion1,       AddKeyCheck,
                                         AddVersionsAndMakers, AddDeskRole,
                                         IndexAuditByRecord,   IndexRowsByBookDateAndId};

} // namespace

void UpgradeSchema(SqlDb& db) {
    // A current file needs no write lock, so opening never waits for another writer.
    if (db.SchemaVersion() == kSchemaVersion)
        return;
    SqlTransaction transaction(db);
    const int version = db.SchemaVersion();
    if (version > kSchemaVersion)
        throw SqlError(SqlFailure::Mismatch,
                       "the database was written by a newer version (schema " +
                           std::to_string(version) + ")");
    if (!db.MayChangeSchema())
        throw SqlError(SqlFailure::Mismatch,
                       "数据库结构为第" + std::to_string(version) + "版，本程序需要第" +
                           std::to_string(kSchemaVersion) +
                           "版：请由数据库所有者先打开一次，以建立或升级数据库结构");
    for (int step = version; step < kSchemaVersion; ++step)
        kSteps[step](db);
    db.SetSchemaVersion(kSchemaVersion);
    // The desks' rights follow every upgrade, so the tables a step adds are theirs too.
    if (const std::string sql = db.DeskRights(); !sql.empty())
        db.Exec(sql);
    transaction.Commit();
}
