#pragma once

#include "platform/hostlib/SheetRows.h"

#include <QByteArray>

// The first sheet of an Office Open XML workbook (.xlsx): shared, inline and formula-result
// texts as they are, numbers as their stored text, and numbers under a date format as
// "yyyy-MM-dd". False, with a message, for a file that is no readable workbook (not a zip,
// a part missing or not XML, a cell reference out of range); rows is then left as it was.
bool ReadXlsx(const QByteArray& bytes, SheetRows& rows, QString* error);
