#include "hostapp/store/StoreSchema.h"
#include "tests/store/StoreFixture.h"

#include <sqlite3.h>

namespace {

QString Pragma(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    QString value;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
}

TEST_F(StoreFixture, FileIsWalWithForeignKeysAndTheCurrentSchema) {
    EXPECT_EQ(Pragma(store->Handle(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Pragma(store->Handle(), "PRAGMA foreign_keys"), "1");
    EXPECT_EQ(Pragma(store->Handle(), "PRAGMA user_version"), QString::number(kSchemaVersion));
}

TEST_F(StoreFixture, ReopenedFileKeepsItsRecords) {
    const qint64 id = AddTa(1, maker);
    // Close the first store before opening the path again. Assigning the new store directly would
    // construct it while the old one is still open, since unique_ptr destroys its old object last.
    store.reset();
    store = std::make_unique<Store>(Options(DbPath()));
    EXPECT_EQ(TaItem(id)->PhysicalRowCount(), 1);
    EXPECT_EQ(store->CheckLogin("maker", "m-pass"), maker);
}

TEST_F(StoreFixture, FileOfANewerSchemaIsRefused) {
    // Raises the version through the live connection, so the constructor below finds 99 in the
    // file.
    sqlite3_exec(store->Handle(), "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    store.reset();
    try {
        Store newer(Options(DbPath()));
        ADD_FAILURE() << "opened a newer schema";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.text().contains("newer")) << error.text();
    }
}

TEST(StoreOpenTest, UnopenableFileIsAStoreError) {
    StoreOptions options;
    options.path = "/nonexistent-folder/store.db";
    EXPECT_THROW(Store{options}, StoreError);
}

TEST(StoreOpenTest, InMemoryStoreStartsEmpty) {
    Store store{StoreOptions{}};
    EXPECT_TRUE(store.Users().isEmpty());
    EXPECT_EQ(store.Call("RIViru_Item_XT", "<Params id=\"1\"/>", Session{1}).status, -2);
}

} // namespace
