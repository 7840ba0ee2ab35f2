#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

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

// Exact fixed-point decimals: a value held as an integer count of 10^-scale units.
// Text reads as [sign]digits[.digits][E[sign]digits]; extra decimals round half away from
// zero; `exact` (when given) tells whether nothing but zeros was dropped. False when the
// text is not a number or the value does not fit (scale 0..18).
bool DecimalTextToScaled(QStringView text, int scale, qint64& scaled, bool* exact = nullptr);
// A double as a scaled decimal through its 15-significant-digit text, so 0.1 is 10 at scale 2.
bool DoubleToScaled(double value, int scale, qint64& scaled, bool* exact = nullptr);
// The plain text of a scaled decimal, without trailing zeros: (1250, 2) -> "12.5".
QString ScaledToText(qint64 scaled, int scale);
double ScaledToDouble(qint64 scaled, int scale);

// An ISO date-time text "2024-01-31", "2024-01-31T10:20:30" or with fractions of a second,
// as an OLE day number. False for anything else.
bool IsoTextToOle(QStringView text, double& oleDays);
// Date-time text of an OLE day number: "yyyy-MM-dd", with " HH:mm:ss" when there is a time.
QString OleToDisplayText(double oleDays);
