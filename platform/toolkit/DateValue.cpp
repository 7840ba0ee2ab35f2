/*
 * Turns a variant into a QDateTime by way of an OLE day number. DateTimeOfValue chooses the
 * reading by the variant's type, OfText handles strings, and OfDays makes the result from the day
 * number. The ok flag tells a blank from a value that is no date, as both give an invalid
 * QDateTime.
 */
#include "platform/toolkit/DateValue.h"

#include "platform/toolkit/ValueText.h"

#include <cmath>

namespace {
// Dates pass through here too, so one that falls on day 0, 1899-12-30, comes back blank with ok
// true.
QDateTime OfDays(double days, bool& ok) {
    if (days == 0) {
        ok = true;
        return QDateTime();
    }
    QDateTime result = std::isfinite(days) ? OleToDateTime(days) : QDateTime();
    ok = result.isValid();
    return result;
}

QDateTime OfText(const QString& raw, bool& ok) {
    const QString text = raw.trimmed();
    ok = true;
    if (text.isEmpty())
        return QDateTime();
    // Eight characters starting with a digit are read only as a date: 20240230 fails instead of
    // becoming a day number.
    if (text.size() == 8 && text.front().isDigit()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        ok = date.isValid();
        return ok ? OfDays(DateToOle(date), ok) : QDateTime();
    }
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid())
            return OfDays(DateTimeToOle(parsed), ok);
    }
    bool number = false;
    const double days = text.toDouble(&number);
    if (number)
        return OfDays(days, ok);
    ok = false;
    return QDateTime();
}
} // namespace

QDateTime DateTimeOfValue(const QVariant& value, bool& ok) {
    ok = true;
    if (!value.isValid() || value.isNull())
        return QDateTime();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return OfDays(DateTimeToOle(value.toDateTime()), ok);
    case QMetaType::QDate:
        return OfDays(DateToOle(value.toDate()), ok);
    case QMetaType::QString:
        return OfText(value.toString(), ok);
    case QMetaType::Bool:
        ok = false;
        return QDateTime();
    default:
        break;
    }
    bool number = false;
    const double days = value.toDouble(&number);
    if (number)
        return OfDays(days, ok);
    ok = false;
    return QDateTime();
}
