#pragma once

#include <QDateTime>
#include <QVariant>

// Reads the values a date field of a record or a control can hold: Null, a QDateTime or
// QDate, an OLE day number (as a number or a numeric text), or a date text (eight digits
// YYYYMMDD, or yyyy-MM-dd with an optional time "HH:mm:ss" after a blank or "T").
// Null, "" and day 0 give an invalid QDateTime with ok true; anything else that is no date
// gives an invalid QDateTime with ok false.
QDateTime DateTimeOfValue(const QVariant& value, bool& ok);
