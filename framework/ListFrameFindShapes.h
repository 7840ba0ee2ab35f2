#pragma once

#include <QString>
#include <QStringView>

#include <QtGlobal>

// What a cell's text can look like, told from its value or its field's format without
// writing the text: a find over a long list writes only the cells that might hold the text.

// What a text asks of any text that holds it: a digit run at least as long as its longest,
// and, when a digit comes right before a minus ("2030-01-01"), a text where that happens.
struct SearchShape {
    int digitRun = 0;
    quint64 leastWithRun = 1; // the smallest whole number with digitRun digits (1 for none)
    bool digitBeforeMinus = false;
    // A run of exactly four digits can only be a date text's year: the OLE days of that
    // year with a day to spare on either side, empty when there is no such run.
    double yearFirstDay = 0;
    double yearLastDay = -1;
    bool pinsYear = false;
};
SearchShape ShapeOf(QStringView text);

// The longest digit run any text of the number format can hold; -1 when the format does not
// bound it (no thousands separation, digits among its literals, scientific notation).
int FormatDigitRunBound(const QString& format);
// True when no text of the number format has a digit right before a minus sign.
bool FormatMinusOnlyLeads(const QString& format);

// Whether the plain text of a number (QString::number, ScaledToText, FloatToStr) may hold
// the search's digit run. True whenever the value alone does not tell.
bool IntegerMayHoldRun(qint64 value, const SearchShape& shape);
bool ScaledMayHoldRun(qint64 scaled, int scale, const SearchShape& shape);
bool FloatMayHoldRun(double value, const SearchShape& shape);
// The same for a date-time's text without a format ("yyyy-MM-dd[ HH:mm:ss]"), and its year
// when the search pins one.
bool DateMayHold(double oleDays, const SearchShape& shape);
