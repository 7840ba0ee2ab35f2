#pragma once

#include "business/engine/TATypeDecl.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// How a file's title row meets a type's fields. A field answers to its dialog label and to
// the list column titles of the item column it is loaded from; spaces, line breaks, the
// required mark and the difference of full-width and half-width forms do not count.
struct ImportColumns {
    QHash<QString, int> fieldColumn; // control name -> file column
    QList<int> unmatched;            // file columns no field answers to, left out
    QStringList missing;             // titles of required fields without a column
};

// The form a title is compared in.
QString HeaderKey(const QString& title);
// The field's title as the user reads it: its label without line breaks and marks.
QString FieldTitle(const TAControlDecl& control);

// The fields an import must find a column for: the dialog's required ones and the fund, and
// the book unless the list gives one.
QStringList ImportRequired(const TATypeDecl& type, bool listGivesBook);

// The first column whose title matches a field takes it; a later one is left out.
ImportColumns MatchColumns(const TATypeDecl& type, const QStringList& titles, bool listGivesBook);
