#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The texts in which values travel in request documents, and OLE day numbers.

// Shortest general-format text with up to 15 significant digits, "." as separator:
// 0.1 -> "0.1", 1000 -> "1000", 12.5 -> "12.5".
QString FloatToStr(double value);

// The host's date text: eight digits YYYYMMDD. Day 0 (1899-12-30) is "18991230".
QString qnDateToStr(const QDate& date);
QString qnDateToStr(double oleDays);

// OLE Automation day numbers: days since 1899-12-30, time of day as fraction.
double DateTimeToOle(const QDateTime& dateTime);
double DateToOle(const QDate& date);
QDateTime OleToDateTime(double oleDays);
QDate OleToDate(double oleDays);
// Whole-day number of a date-time (time dropped, toward day 0 as the host's Trunc does).
int Trunc(double oleDays);
