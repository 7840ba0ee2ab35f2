/*
 * Picks the engine from the prefix of the location and ties a transaction to a C++ scope:
 * construction begins it, and destruction rolls back what was not committed.
 */
#include "hostapp/store/SqlDb.h"

#include "hostapp/store/PgDb.h"
#include "hostapp/store/SqliteDb.h"

SqlError::SqlError(SqlFailure kind, const std::string& message)
    : std::runtime_error(message), kind(kind) {}

bool IsServerLocation(const QString& location) {
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

std::unique_ptr<SqlDb> OpenSqlDb(const QString& location, int busyTimeoutMs,
                                 const QString& password) {
    if (IsServerLocation(location))
        return std::make_unique<PgDb>(location, busyTimeoutMs, password);
    return std::make_unique<SqliteDb>(location, busyTimeoutMs);
}

SqlTransaction::SqlTransaction(SqlDb& db, Kind kind) : db(db) {
    if (kind == Write)
        db.BeginWrite();
    else
        db.BeginRead();
}

SqlTransaction::~SqlTransaction() {
    if (open)
        db.Rollback();
}

void SqlTransaction::Commit() {
    // The flag falls only after the commit returned, so one that throws still gets its rollback
    // from the destructor.
    db.Commit();
    open = false;
}
