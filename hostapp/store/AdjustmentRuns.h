#pragma once

#include "hostapp/store/BookAccess.h"

#include <QString>

class RecordService;
class ServiceRequest;
class SqlDb;

// The adjustment runs over supplementary entries: the check asks (status Question) when
// entries of the books and period still await verification; the run marks the period's
// entries in force as adjusted and records the run. Requests carry `ztbh` (ids joined by
// ","), `begindate` and `enddate` as OLE whole-day numbers.
class AdjustmentRuns {
public:
    AdjustmentRuns(SqlDb& db, RecordService& records) : db(db), records(records) {}

    // `lb` is the supplementary type: 22 (申购补录) or 18 (认购补录).
    void Check(int lb, const ServiceRequest& request, const Caller& caller);
    // Answers the number of entries adjusted.
    int Run(int lb, const ServiceRequest& request, const Caller& caller, const QString& service);

private:
    struct Period {
        QList<int> books;
        QString begin;
        QString end;
    };
    Period Read(const ServiceRequest& request, const Caller& caller);

    SqlDb& db;
    RecordService& records;
};
