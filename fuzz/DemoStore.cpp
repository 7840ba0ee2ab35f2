/*
 * Fills a store with demo data, then copies its database into a second SQLite one; Restore copies
 * that back. The copy must follow the filling, or Restore would bring back an unfilled database.
 */
#include "fuzz/DemoStore.h"

#include "hostapp/store/DemoData.h"
#include "hostapp/store/SqliteDb.h"

DemoStore::DemoStore() {
    StoreOptions options;
    options.installationKey = QStringLiteral("FuzzInstallKey16");
    store = std::make_unique<Store>(options);
    FillDemoData(*store);
    for (const UserInfo& user : store->Users())
        users.append(user.id);
    users.append(users.isEmpty() ? 1 : users.last() + 1000);
    first = std::make_unique<SqliteDb>(QStringLiteral(":memory:"), 0);
    Kept().CopyTo(*first);
}

// Defined here because destroying the unique_ptr needs the complete SqliteDb, which the header
// only declares.
DemoStore::~DemoStore() = default;

SqliteDb& DemoStore::Kept() {
    return dynamic_cast<SqliteDb&>(store->Database());
}

void DemoStore::Restore() {
    first->CopyTo(Kept());
}
