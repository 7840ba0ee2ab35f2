#include "hostapp/store/StoreSchema.h"
#include "tests/store/StoreFixture.h"

namespace {

TEST_F(StoreFixture, FileIsWalWithForeignKeysAndTheCurrentSchema) {
    EXPECT_EQ(Scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Scalar("PRAGMA foreign_keys"), "1");
    EXPECT_EQ(store->Database().SchemaVersion(), kSchemaVersion);
}

TEST_F(StoreFixture, ReopenedFileKeepsItsRecords) {
    const qint64 id = AddTa(1, maker);
    store.reset();
    store = std::make_unique<Store>(Options(DbPath()));
    EXPECT_EQ(TaItem(id)->PhysicalRowCount(), 1);
    EXPECT_EQ(store->CheckLogin("maker", "m-pass"), maker);
}

TEST_F(StoreFixture, FileOfANewerSchemaIsRefused) {
    store->Database().SetSchemaVersion(99);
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
