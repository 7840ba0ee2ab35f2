#pragma once

#include <QDate>

class SqlDb;

// Working days are Monday to Friday, unless the calendar table marks a day otherwise
// (holidays off, make-up weekend days on).
//
// The working day `offset` working days away from `from`: -1 the last working day before
// it, 1 the first after it; 0 the day itself when it is a working day, else the next one.
// Refuses (ServiceError) when no working day lies within the years searched.
QDate ShiftWorkingDays(SqlDb& db, const QDate& from, int offset);
