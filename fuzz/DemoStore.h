#pragma once

#include "hostapp/store/Store.h"

#include <QList>

#include <memory>

class SqliteDb;

// The demo database in memory, with a copy of its first state so that every input starts
// from the same data.
class DemoStore {
public:
    DemoStore();
    ~DemoStore();
    DemoStore(const DemoStore&) = delete;
    DemoStore& operator=(const DemoStore&) = delete;

    Store& Get() { return *store; }
    // The demo users' ids, then an id no user has.
    const QList<int>& Users() const { return users; }
    // Puts the data back as it was after filling.
    void Restore();

private:
    SqliteDb& Kept();

    std::unique_ptr<Store> store;
    std::unique_ptr<SqliteDb> first;
    QList<int> users;
};
