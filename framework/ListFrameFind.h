#pragma once

#include "framework/qnFindDialog.h"

#include <QList>
#include <QString>

class DataGrid;

// The find scope of every searchable column (visible, not the selection or status column),
// in grid order, with "<全部>" first when there is more than one.
QList<TFindScope> FindScopes(const DataGrid& grid);

// The record number of the next record after the current one (wrapping after the last) in
// which a searched column contains the text, case-sensitively: its shown text, or for a
// number its plain text without separators or display format. The scope is a grid position
// or, when it is not a whole number, every searchable column. The current record itself is
// never matched; 0 when nothing matches. The cursor does not move.
int FindNextRecord(const DataGrid& grid, const QString& scope, const QString& text);
