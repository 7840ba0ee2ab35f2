#pragma once

#include "business/import/ImportPreview.h"

#include <functional>

// A ticked row that could not be stored, with what the dialog or the host said.
struct ImportFailure {
    int line = 0;
    QString reason;
};

struct ImportOutcome {
    int imported = 0;
    int failed = 0;
    int skipped = 0; // not ticked, or not reached after a cancel
    bool cancelled = false;
    QList<ImportFailure> failures;
    QList<int> ids; // of the records stored, in row order
};

// Stores one row as the type's add dialog would: the dialog is made and set up as for 新建,
// given the book, then the confirmation date, then the other fields of the row, and its own
// OK check and add request run. Its messages are the reasons of a failure. The new record's
// id, or 0 with the reason.
int ImportOneRow(const TATypeDecl& type, const ImportRow& row, QString& reason);

// Reports the rows done and the total before each row; a false answer stops the import
// there, keeping what is stored.
using ImportProgress = std::function<bool(int done, int total)>;

// Stores every ticked row, each on its own: a failure is noted and the next row goes on.
ImportOutcome RunImport(const TATypeDecl& type, const ImportPreview& preview,
                        const ImportProgress& progress);

// The failed rows as a CSV file the user can correct and import again: the file's titles and
// cells, and the reason in a last column. UTF-8 with a byte-order mark, which spreadsheets
// need to read it as UTF-8. False, with a message, when the file cannot be written.
bool WriteFailedRows(const QString& path, const SheetRows& sheet, const ImportOutcome& outcome,
                     QString* error);
