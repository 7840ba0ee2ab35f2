#pragma once

#include "business/engine/TATypeDecl.h"
#include "business/import/ImportColumns.h"
#include "framework/ControlKinds.h"
#include "platform/hostlib/SheetRows.h"
#include "platform/toolkit/DataSet.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class ImportLookups;

// One row of the file as the type's dialog would hold it.
struct ImportRow {
    int line = 0;                      // the file's row number
    QHash<QString, FieldValue> values; // control name -> what it is given; absent: left as is
    QStringList shown;                 // per shown column: the value read, or the cell
    QStringList reasons;               // why it cannot be imported; empty: it can
    bool duplicate = false;            // looks like a record already stored
    bool ticked = false;
    bool Importable() const { return reasons.isEmpty(); }
};

struct ImportPreview {
    QString error;         // nothing can be imported: the file lacks a required column
    QStringList titles;    // the file's title row
    ImportColumns columns; // which column feeds which field
    QList<int> shown;      // the matched columns, in file order
    QList<ImportRow> rows; // every row below the titles but the blank ones
};

// Reads every row below the titles into the values of the type's dialog and checks them as
// the dialog would: required fields, the period's length, whole numbers, known entries of
// the lists. Without a book column each row takes listBook (empty: none). Rows that can be
// imported start ticked.
ImportPreview BuildImportPreview(const TATypeDecl& type, const SheetRows& sheet,
                                 const QString& listBook, ImportLookups& lookups);

// The fields that tell a row from a stored record: book, confirmation date, fund, amount
// (the share quantity where a type has no money field) and the counterparties, by control
// name.
QStringList DuplicateKeyControls(const TATypeDecl& type);

// Flags and unticks the rows whose key fields equal a stored record's.
void MarkDuplicates(const TATypeDecl& type, ImportPreview& preview, const DataSet& stored);

// The confirmation dates the rows span, for asking the host for the stored records.
struct ImportSpan {
    QStringList books;
    QDate first;
    QDate last;
};
ImportSpan SpanOf(const ImportPreview& preview);
