#pragma once

#include <QString>

#include <optional>

class SqlDb;

// Appends one row to the audit table: who changed what through which service, with the
// record's rows before and after as text. The table refuses updates and deletes by trigger.
void WriteAudit(SqlDb& db, int user, const QString& service, std::optional<qint64> record,
                const QString& before, const QString& after);
