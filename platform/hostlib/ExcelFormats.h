#pragma once

#include <QString>

// Display formats in the notation of Excel's number formats, for cells written to a workbook.

// A number display format ("#,##0.00", ",0.0###;-,0.0###") in Excel's notation: the
// thousands separation written between integer placeholders, a decimal point without
// decimals dropped, literals quoted, empty sections filled as the display format fills them.
// An empty format stays empty (Excel's General).
QString ExcelNumberFormat(const QString& displayFormat);
// A date-time display format in Qt's notation ("yyyy-MM-dd HH:mm") in Excel's.
QString ExcelDateFormat(const QString& displayFormat);
