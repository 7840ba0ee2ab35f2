#pragma once

#include "platform/hostlib/SheetRows.h"

// Reads a sheet file by its extension: ".csv" as comma-separated text, ".xlsx" as a
// workbook's first sheet. False, with a message, for another extension, a file that cannot
// be read, one over the size bound, or one its reader refuses.
bool ReadSheetFile(const QString& path, SheetRows& rows, QString* error);
