/*
 * Checks and carries out adjustment runs over a set of books and a period. Check and Run both
 * begin with Read, which decodes the request and requires the edit right on each book. Check then
 * asks a question if records are still pending, while Run marks the records, stores a row for the
 * run and writes an audit entry.
 */
#include "hostapp/store/AdjustmentRuns.h"

#include "hostapp/store/AuditLog.h"
#include "hostapp/store/LookupService.h"
#include "hostapp/store/RecordService.h"
#include "hostapp/store/ServiceError.h"
#include "hostapp/store/ServiceRequest.h"
#include "hostapp/store/SqlDb.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// A type the family does not know is shown by its number.
QString TypeName(const RecordService& records, int lb) {
    const TypeDecl* type = records.Family().FindType(lb);
    return type ? QString::fromUtf8(type->name) : QString::number(lb);
}

// Text that is no valid yyyyMMdd date gives an empty string.
QString Dashed(const QString& date8) {
    return QDate::fromString(date8, QStringLiteral("yyyyMMdd"))
        .toString(QStringLiteral("yyyy-MM-dd"));
}

QString Joined(const QList<int>& books) {
    QStringList texts;
    for (const int book : books)
        texts.append(QString::number(book));
    return texts.join(QLatin1Char(','));
}

} // namespace

AdjustmentRuns::Period AdjustmentRuns::Read(const ServiceRequest& request, const Caller& caller) {
    Period period;
    period.books = request.IdList("ztbh");
    const QString dayFormat = QStringLiteral("yyyyMMdd");
    // The request carries OLE day numbers, while the records are searched by eight-digit text: day
    // 45292 becomes "20240101".
    period.begin = OleDayToDate(request.Int("begindate", 0, kMaxOleDay)).toString(dayFormat);
    period.end = OleDayToDate(request.Int("enddate", 0, kMaxOleDay)).toString(dayFormat);
    for (const int book : period.books)
        RequireRight(db, caller, book, BookRight::Edit);
    return period;
}

// Changes no record itself; with nothing pending it returns quietly.
void AdjustmentRuns::Check(int lb, const ServiceRequest& request, const Caller& caller) {
    const Period period = Read(request, caller);
    const int pending = records.CountPending(lb, period.books, period.begin, period.end);
    if (pending > 0)
        Refuse(ServiceStatus::Question,
               QStringLiteral("所选账套在%1至%2期间还有%3条%4记录等待复核，调帐将不处理这些记录。"
                              "是否继续调帐？")
                   .arg(Dashed(period.begin), Dashed(period.end))
                   .arg(pending)
                   .arg(TypeName(records, lb)));
}

int AdjustmentRuns::Run(int lb, const ServiceRequest& request, const Caller& caller,
                        const QString& service) {
    const Period period = Read(request, caller);
    // Marking comes first because its count goes into the run's row and the audit entry.
    const int count = records.MarkAdjusted(lb, period.books, period.begin, period.end);
    // db.Now() is spliced in as SQL text, while the other values are bound. RETURNING hands back
    // the new row's key for the audit entry.
    SqlStatement insert = db.Prepare(
        "INSERT INTO adjustment_run (l_lb, vc_books, d_begin, d_end, l_count, l_user, d_time)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, " +
        db.Now() + ") RETURNING l_id");
    insert.Bind(1, lb).Bind(2, Joined(period.books)).Bind(3, period.begin).Bind(4, period.end);
    const qint64 run = insert.Bind(5, count).Bind(6, caller.userId).RunReturningKey();
    // Books 3 and 5 appear here as "3,5", the same text as in the run's row.
    const QJsonObject after{{QStringLiteral("run"), run},
                            {QStringLiteral("books"), Joined(period.books)},
                            {QStringLiteral("begin"), period.begin},
                            {QStringLiteral("end"), period.end},
                            {QStringLiteral("adjusted"), count}};
    WriteAudit(db, caller.userId, service, std::nullopt, QString(),
               QString::fromUtf8(QJsonDocument(after).toJson(QJsonDocument::Compact)));
    return count;
}
