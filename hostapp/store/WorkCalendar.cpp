/*
 * Finds a working day by walking one calendar day at a time and looking each day up in
 * calendar_day, with the weekday deciding for days that have no row.
 */
#include "hostapp/store/WorkCalendar.h"

#include "hostapp/store/ServiceError.h"
#include "hostapp/store/SqlDb.h"

namespace {

// Limits the walk in calendar days, not working days.
constexpr int kSearchDays = 366 * 20;

bool IsWorkingDay(SqlDb& db, const QDate& day) {
    SqlStatement query = db.Prepare("SELECT l_working FROM calendar_day WHERE d_date = ?1");
    query.Bind(1, day.toString(QStringLiteral("yyyyMMdd")));
    if (query.Step())
        return query.Int(0) == 1;
    return day.dayOfWeek() <= 5;
}

} // namespace

QDate ShiftWorkingDays(SqlDb& db, const QDate& from, int offset) {
    const int step = offset < 0 ? -1 : 1;
    int remaining = offset < 0 ? -offset : offset;
    QDate day = from;
    if (remaining == 0 && IsWorkingDay(db, day))
        return day;
    for (int walked = 0; walked < kSearchDays; ++walked) {
        day = day.addDays(step);
        if (!day.isValid())
            break;
        // Only working days lower the count. With offset 0 on a free Saturday the next working day
        // takes it from 0 to -1, hence <= 0.
        if (IsWorkingDay(db, day) && --remaining <= 0)
            return day;
    }
    Refuse(ServiceStatus::BadRequest, QStringLiteral("在工作日历中找不到所求的工作日"));
}
