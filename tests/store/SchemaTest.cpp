/*
 * Checks how a store creates, opens, upgrades or refuses its database, and what the database
 * itself enforces, on SQLite and on PostgreSQL. The three fixture classes add nothing to
 * StoreFixture; they are separate so that each group of tests can be instantiated for its own
 * engines. Tests that reopen a database first reset the fixture's store and then build another on
 * the same path, using Owner() or OwnerPath() for work a desk's connection is refused. The
 * StoreOpenTest cases need no fixture and open stores of their own.
 */
#include "hostapp/store/StoreSchema.h"
#include "tests/store/StoreFixture.h"

#include <sys/stat.h>

namespace {

class SchemaTest : public StoreFixture {};
// What only one engine has: the embedded file's journal and pragmas, the server's types and
// roles.
class FileSchemaTest : public StoreFixture {};
class ServerSchemaTest : public StoreFixture {};

TEST_P(FileSchemaTest, FileIsWalWithForeignKeysAndTheCurrentSchema) {
    // The journal mode is recorded in the file, but foreign key enforcement belongs to each
    // connection and SQLite normally starts with it off, so it has to be switched on at every
    // open.
    EXPECT_EQ(Scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Scalar("PRAGMA foreign_keys"), "1");
    EXPECT_EQ(store->Database().SchemaVersion(), kSchemaVersion);
}

// The server keeps amounts exact, ids wide and assigned by the database, times with their
// zone, and refuses to change the audit even for the connection that writes it.
TEST_P(ServerSchemaTest, ExactAmountsWideIdsAndZonedTimes) {
    EXPECT_EQ(store->Database().SchemaVersion(), kSchemaVersion);
    const struct {
        const char* table;
        const char* column;
        const char* type;
        // YES where the database assigns the id itself. ta_row has NO because the rows of one
        // record share that record's id and differ by slot.
        const char* identity;
    } cases[] = {
        {"ta_record", "l_id", "bigint", "YES"},
        {"cash_record", "l_id", "bigint", "YES"},
        {"users", "l_id", "bigint", "YES"},
        {"audit", "l_id", "bigint", "YES"},
        {"ta_row", "l_id", "bigint", "NO"},
        {"ta_row", "en_sgje", "numeric", "NO"},
        {"cash_row", "en_je", "numeric", "NO"},
        {"ta_row", "d_make", "timestamp with time zone", "NO"},
        {"audit", "d_time", "timestamp with time zone", "NO"},
        {"ta_row", "d_qrrq", "text", "NO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Row("SELECT data_type, is_identity FROM information_schema.columns"
                      " WHERE table_name = ?1 AND column_name = ?2",
                      {QString(c.table), QString(c.column)})
                      .join(" "),
                  QString(c.type) + " " + c.identity)
            << c.table << "." << c.column;
    // Asks about PUBLIC, whose grants reach every role. What the desk's own role may do is tried
    // out in the next test.
    EXPECT_EQ(Scalar("SELECT has_table_privilege('public', 'audit', 'UPDATE')"), "f");
    EXPECT_EQ(Scalar("SELECT has_table_privilege('public', 'audit', 'DELETE')"), "f");
    EXPECT_EQ(Scalar("SELECT has_table_privilege('public', 'audit', 'TRUNCATE')"), "f");
}

// A desk works as a role of its own: the server refuses it any change of the audit or of
// the schema, whatever the store's code would send.
TEST_P(ServerSchemaTest, DeskRoleMayNotChangeTheAuditOrTheSchema) {
    AddTa(1, maker);
    const int count = AuditCount();
    // The refusals below mean something only for this role, since several of these statements
    // would succeed for the tables' owner.
    ASSERT_EQ(Scalar("SELECT current_user"), "ta_desk");
    const struct {
        const char* sql;
        const char* refusal;
    } cases[] = {
        {"UPDATE audit SET vc_after = 'forged'", "permission denied for table audit"},
        {"DELETE FROM audit", "permission denied for table audit"},
        {"TRUNCATE audit", "permission denied for table audit"},
        {"DROP TRIGGER audit_append_only ON audit", "must be owner of relation audit"},
        {"ALTER TABLE audit DISABLE TRIGGER USER", "must be owner of table audit"},
        {"ALTER TABLE ta_row ADD COLUMN vc_forged text", "must be owner of table ta_row"},
        {"DROP TABLE ta_record_maker", "must be owner of table ta_record_maker"},
        {"CREATE TABLE forged (l_id bigint)", "permission denied for schema public"},
        {"UPDATE schema_version SET l_version = 1", "permission denied for table schema_version"},
    };
    for (const auto& c : cases) {
        try {
            store->Database().Exec(c.sql);
            ADD_FAILURE() << "the desk ran " << c.sql;
        } catch (const SqlError& error) {
            // The whole message is compared, so the server must report in English. PostgreSQL also
            // refuses everything after an error inside a transaction, so getting each statement's
            // own refusal shows that they run separately.
            EXPECT_EQ(std::string(error.what()), c.refusal) << c.sql;
        }
    }
    store->Database().Exec("INSERT INTO audit (d_time, l_user, vc_service, vc_before, vc_after)"
                           " VALUES (now(), 1, 's', '', '')");
    // Appending is still allowed, and a growth of exactly one also shows that none of the refused
    // statements removed an entry.
    EXPECT_EQ(AuditCount(), count + 1);
}

// Only the owner makes or upgrades the schema; a desk meeting an older one says who must.
TEST_P(ServerSchemaTest, OlderDatabaseIsUpgradedByItsOwnerOnly) {
    const qint64 id = AddTa(1, maker);
    Downgrade(3);
    store.reset();
    const QString ownerOnly = "请由数据库所有者先打开一次";
    try {
        Store desk(Options(DbPath()));
        ADD_FAILURE() << "a desk upgraded the schema";
    } catch (const StoreError& error) {
        const QString versions = QString("数据库结构为第3版，本程序需要第%1版").arg(kSchemaVersion);
        EXPECT_TRUE(error.text().contains(versions)) << error.text();
        EXPECT_TRUE(error.text().contains(ownerOnly)) << error.text();
    }
    // The refused open must leave the version as it was.
    EXPECT_EQ(Owner().SchemaVersion(), 3);
    // A temporary: the upgrade runs in its constructor, and the owner's store is gone again before
    // the desk opens its own.
    Store(Options(OwnerPath()));
    store = std::make_unique<Store>(Options(DbPath()));
    EXPECT_EQ(store->Database().SchemaVersion(), kSchemaVersion);
    EXPECT_EQ(TaItem(id)->PhysicalRowCount(), 1);
    // New ids must go on above the existing ones after the upgrade, or they would collide with
    // records already there.
    EXPECT_GT(AddTa(1, maker), id);

    QTemporaryDir other;
    // A second database without any schema, which is reported as version 0.
    const TestDatabase empty = NewTestDatabase(SqlEngine::Postgres, other.filePath("x.db"));
    try {
        Store desk(Options(empty.desk));
        ADD_FAILURE() << "a desk made the schema";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.text().contains("数据库结构为第0版")) << error.text();
        EXPECT_TRUE(error.text().contains(ownerOnly)) << error.text();
    }
    // The temporary folder removes only files, so a database on the server has to be dropped
    // explicitly.
    DropTestDatabase(empty.desk);
}

// An amount with every digit a double holds comes back from the table and the list as sent.
TEST_P(SchemaTest, AmountsKeepEveryDigit) {
    // Sent and compared as text, so a changed last digit or a switch to exponent notation fails.
    // The longest amount has 15 significant digits, which a double can carry.
    for (const char* amount : {"1234567890123.45", "0.1", "-7.05", "99999999.99"}) {
        const qint64 id = AddCash(1, maker, {{"en_je", amount}});
        EXPECT_EQ(Scalar("SELECT en_je FROM cash_row WHERE l_id = ?", {id}), amount);
    }
}

TEST_P(SchemaTest, ReopenedFileKeepsItsRecords) {
    const qint64 id = AddTa(1, maker);
    // Without this reset the new store would be opened while the old one was still alive, because
    // make_unique runs before the assignment releases the old one.
    store.reset();
    store = std::make_unique<Store>(Options(DbPath()));
    EXPECT_EQ(TaItem(id)->PhysicalRowCount(), 1);
    EXPECT_EQ(store->CheckLogin("maker", "m-pass"), maker);
}

TEST_P(SchemaTest, FileOfANewerSchemaIsRefused) {
    // Only the version number changes, not the tables; 99 merely has to be above kSchemaVersion.
    Owner().SetSchemaVersion(99);
    store.reset();
    try {
        Store newer(Options(DbPath()));
        ADD_FAILURE() << "opened a newer schema";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.text().contains("newer")) << error.text();
    }
}

// A file of the schema before record versions: its pending changes keep their makers.
TEST_P(SchemaTest, UpgradedFileKeepsTheMakersOfItsPendingChanges) {
    // Admin makes both pending changes: this new record, and the deletion of a record that maker
    // created and checker verified. The upgrade must therefore name admin for both.
    const qint64 added = AddTa(1, admin);
    const qint64 deleted = AddTa(1, maker);
    ASSERT_EQ(ById("RIViru_Verify_XT", deleted, checker).status, 0);
    ASSERT_EQ(Call("RIViru_Del_Info_XT",
                   Document("Params", {{"fhzt", "1"}, {"id", QString::number(deleted)}}), admin)
                  .status,
              0);
    Downgrade(2);
    store.reset();
    // Opened as the owner, because on the server a desk may not upgrade.
    store = std::make_unique<Store>(Options(OwnerPath()));
    EXPECT_EQ(store->Database().SchemaVersion(), kSchemaVersion);
    // Nobody may verify a change of their own, so -3 for admin shows that the maker was carried
    // over. The checker's success below shows that both changes are still pending.
    for (const qint64 id : {added, deleted})
        EXPECT_EQ(ById("RIViru_Verify_XT", id, admin).status, -3) << id;
    for (const qint64 id : {added, deleted})
        EXPECT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0) << id;
    EXPECT_EQ(TaItem(added)->PhysicalRowCount(), 1);
    // Verifying the deletion has carried it out, so the record can no longer be read.
    EXPECT_EQ(ById("RIViru_Item_XT", deleted, admin).status, -4);
}

STORE_TEST_ON_EVERY_ENGINE(SchemaTest);
INSTANTIATE_TEST_SUITE_P(Embedded, FileSchemaTest, ::testing::Values(SqlEngine::Sqlite),
                         [](const auto& info) { return EngineName(info.param); });
INSTANTIATE_TEST_SUITE_P(Server, ServerSchemaTest, ::testing::Values(SqlEngine::Postgres),
                         [](const auto& info) { return EngineName(info.param); });

// A new database and the files SQLite keeps beside it are their owner's alone, whatever
// the process's file creation mask.
TEST(StoreOpenTest, NewDatabaseFilesAreReadableByTheirOwnerOnly) {
    QTemporaryDir dir;
    StoreOptions options;
    options.path = dir.filePath("new.db");
    // With an empty mask nothing is taken away from the mode a file is created with, so 0600 has
    // to come from the store. The mask belongs to the whole process and is put back at the end.
    const mode_t mask = umask(0);
    {
        Store store(options);
        store.AddBook(1, "一号账套", BookType::Fund);
        // Checked while the store is open, since SQLite normally removes the -wal and -shm files
        // when the last connection closes.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            struct stat info {};
            ASSERT_EQ(stat((options.path + suffix).toUtf8().constData(), &info), 0) << suffix;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
        }
    }
    umask(mask);
}

TEST(StoreOpenTest, UnopenableFileIsAStoreError) {
    StoreOptions options;
    options.path = "/nonexistent-folder/store.db";
    // The braces matter: Store(options) as a statement would declare a new variable named options
    // instead of opening a store.
    EXPECT_THROW(Store{options}, StoreError);
}

TEST(StoreOpenTest, InMemoryStoreStartsEmpty) {
    Store store{StoreOptions{}};
    EXPECT_TRUE(store.Users().isEmpty());
    EXPECT_EQ(store.Call("RIViru_Item_XT", "<Params id=\"1\"/>", Session{1}).status, -2);
}

} // namespace
