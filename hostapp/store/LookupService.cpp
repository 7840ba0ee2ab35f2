/*
 * Answers three book lookups as recordsets. Each method reads its arguments from the request,
 * requires that the caller sees the book, and only then queries and writes the rows. The
 * working-day shift itself is left to ShiftWorkingDays.
 */
#include "hostapp/store/LookupService.h"

#include "hostapp/store/RecordsetWriter.h"
#include "hostapp/store/ServiceRequest.h"
#include "hostapp/store/SqlDb.h"
#include "hostapp/store/WorkCalendar.h"

#include <QDate>

#include <limits>

namespace {

constexpr int kMaxOffset = 3660;

// The upper bound is that of int, since book ids are held as int elsewhere, as in VisibleBooks.
qint64 BookOf(const ServiceRequest& request, const char* name) {
    return request.Int(name, 1, std::numeric_limits<int>::max());
}

} // namespace

QDate OleDayToDate(qint64 day) {
    // Day 45658 gives 1 January 2025.
    return QDate(1899, 12, 30).addDays(day);
}

QByteArray LookupService::FundCodes(const ServiceRequest& request, const Caller& caller) {
    const qint64 book = BookOf(request, "ztbh");
    RequireVisible(db, caller, book);
    SqlStatement rows = db.Prepare("SELECT vc_jjdm FROM fund WHERE l_book = ?1 ORDER BY vc_jjdm");
    rows.Bind(1, book);
    RecordsetWriter writer({{QStringLiteral("jjdm"), ColumnType::Text}});
    writer.WriteRows(rows);
    return writer.Finish();
}

QByteArray LookupService::TrustGroups(const ServiceRequest& request, const Caller& caller) {
    const qint64 book = BookOf(request, "ztbh");
    RequireVisible(db, caller, book);
    SqlStatement rows =
        db.Prepare("SELECT l_id, vc_name FROM trust_group WHERE l_book = ?1 ORDER BY l_id");
    rows.Bind(1, book);
    RecordsetWriter writer(
        {{QStringLiteral("l_id"), ColumnType::Int}, {QStringLiteral("vc_name"), ColumnType::Text}});
    writer.WriteRows(rows);
    return writer.Finish();
}

QByteArray LookupService::DateOffset(const ServiceRequest& request, const Caller& caller) {
    const qint64 book = BookOf(request, "FundID");
    // The bounds keep the date between 30 December 1899 and the end of year 9999.
    const QDate from = OleDayToDate(request.Int("Date", 0, kMaxOleDay));
    const int offset = int(request.Int("Offset", -kMaxOffset, kMaxOffset));
    RequireVisible(db, caller, book);
    // The result is computed here, not read from a table; selecting the bound value makes it a
    // one-row statement that WriteRows can take.
    SqlStatement row = db.Prepare("SELECT ?1");
    row.Bind(1, ShiftWorkingDays(db, from, offset).toString(QStringLiteral("yyyyMMdd")));
    RecordsetWriter writer({{QStringLiteral("D_DATE"), ColumnType::Date}});
    writer.WriteRows(row);
    return writer.Finish();
}
