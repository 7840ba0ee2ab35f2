/*
 * Appends one row with a single INSERT: db.Now() goes in as SQL text, so placeholder 1 is the
 * user.
 */
#include "hostapp/store/AuditLog.h"

#include "hostapp/store/SqlDb.h"

void WriteAudit(SqlDb& db, int user, const QString& service, std::optional<qint64> record,
                const QString& before, const QString& after) {
    SqlStatement insert =
        db.Prepare("INSERT INTO audit (d_time, l_user, vc_service, l_record, vc_before, vc_after)"
                   " VALUES (" +
                   db.Now() + ", ?, ?, ?, ?, ?)");
    insert.Bind(1, user).Bind(2, service);
    // Without a record id, placeholder 3 stays unbound.
    if (record)
        insert.Bind(3, *record);
    insert.Bind(4, before).Bind(5, after).Run();
}
