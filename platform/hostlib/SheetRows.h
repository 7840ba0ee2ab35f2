#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A sheet as read from a file: rows of cell texts, the first row being the titles. Row i is
// the file's row i + 1, blank rows included, so a message can name the row the user sees.
using SheetRows = QList<QStringList>;

// Larger files are refused before reading: a day's entries are far smaller, and a bound keeps
// a damaged or hostile file from exhausting memory.
inline constexpr qsizetype kMaxSheetBytes = qsizetype{64} * 1024 * 1024;
// Beyond a spreadsheet's own limits (XFD, 1048576).
inline constexpr int kMaxSheetColumns = 16384;
inline constexpr int kMaxSheetRows = 1048576;
// Cells in all, empty ones between filled ones included: a few hundred megabytes at most.
inline constexpr qsizetype kMaxSheetCells = 4'000'000;
