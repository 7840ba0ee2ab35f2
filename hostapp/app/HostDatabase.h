#pragma once

#include "hostapp/store/Store.h"

#include <memory>

// The default demo database: demo.sqlite in the user's data folder.
QString DefaultDemoDatabase();

struct OpenedStore {
    std::unique_ptr<Store> store;
    bool demo = false; // filled with the demo data (here or on an earlier start)
};

// Opens the database at `path`, or the default demo database when `path` is empty, which is
// created and filled with the demo data once. With `fillDemo` an empty database at `path`
// is filled with the demo data too. A database without users cannot be logged into: that is
// an error, and so is a database whose encrypted parameters were written under another
// installation key.
// A server database (a postgresql:// URI) is opened with `serverPassword` when it is not
// empty, else with the password libpq finds itself.
// A database file that does not exist is an error (a mistyped path must not start an empty
// database) unless `create` or `fillDemo` asks for a new one.
std::optional<OpenedStore> OpenHostDatabase(const QString& path, bool fillDemo,
                                            const QString& installationKey, QString& error,
                                            const QString& serverPassword = QString(),
                                            bool create = false);
