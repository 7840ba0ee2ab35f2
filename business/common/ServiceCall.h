#pragma once

#include "business/common/FailureReport.h"
#include "platform/toolkit/DataSet.h"

#include <QString>

#include <optional>

// Record service calls with the shared failure rule: a status below 0 is a failure, its
// error text reported as `report` says.

// For services that answer with a status only (add, edit, verify, delete, undo): the
// status (the new id for add), or nullopt on failure.
std::optional<int> CallForStatus(const QString& service, const QString& params,
                                 const FailureReport& report);

// For services that answer with records: the recordset, or null on failure. An answer that
// does not read as a recordset is a failure too, reported under the same caption as an
// error naming the service.
DataSetPtr CallForRecords(const QString& service, const QString& params,
                          const FailureReport& report);

// The same for a list, which may be long: the wait cursor at once, and once the call and the
// reading have taken half a second, progress "加载 120,000 / 1,000,049" with 取消 while the rows
// are read (the window's events handled between batches of rows). Cancelled: null, and
// nothing reported.
DataSetPtr CallForList(const QString& service, const QString& params, const FailureReport& report);
