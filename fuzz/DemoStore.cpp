/*
 * Fills a store once, copies its database into a second one in memory and copies that back
 * whenever Restore is called. Both directions use the same SQLite backup routine, and the copy
 * must be taken after the demo data is in.
 */
#include "fuzz/DemoStore.h"

#include "hostapp/store/DemoData.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

void Copy(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        throw std::runtime_error(sqlite3_errmsg(to));
    // A step of -1 copies all remaining pages at once. The backup is finished before the result is
    // tested, so it is released on failure too.
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(to));
}

} // namespace

DemoStore::DemoStore() {
    StoreOptions options;
    options.installationKey = QStringLiteral("FuzzInstallKey16");
    store = std::make_unique<Store>(options);
    FillDemoData(*store);
    for (const UserInfo& user : store->Users())
        users.append(user.id);
    users.append(users.isEmpty() ? 1 : users.last() + 1000);
    if (sqlite3_open(":memory:", &first) != SQLITE_OK)
        throw std::runtime_error("no memory database");
    Copy(store->Handle(), first);
}

DemoStore::~DemoStore() {
    sqlite3_close(first);
}

void DemoStore::Restore() {
    Copy(first, store->Handle());
}
