#pragma once

#include "platform/toolkit/DataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DataGrid;
class DataGridColumn;

// The column of a field, without regard to letter case; with create, a missing one is
// appended with its title centred. Null when missing and not created (or no grid).
DataGridColumn* FindColumn(DataGrid* grid, const QString& fieldName, bool create);

// The screen's logical pixels per inch, which layout widths are scaled to.
qreal ScreenPixelsPerInch();

// Applies a column layout string such as "width=120;title=账套名称;align=left": entries
// separated by ";" (or "," when the text has no ";"), keys and Latin letters upper-cased,
// blanks end an entry unless it is in double quotes. Widths are written for 96 pixels per
// inch and scaled to pixelsPerInch. Unknown keys and unreadable values change nothing.
void ApplyColumnLayout(DataGridColumn* column, const QString& layout, qreal pixelsPerInch);
void ApplyColumnLayout(DataGridColumn* column, const QString& layout);

// The entries of a layout string after separator choice, upper-casing and quoting, as
// "KEY=value" texts, in order.
QStringList SplitColumnLayout(const QString& layout);

// Code list from two comma-separated texts ("1,2,3" and "普通,优先级,次级"); two empty texts
// clear it. Refused (false, the column unchanged) when the two lists differ in length.
bool SetColumnCodeList(DataGridColumn* column, const QString& codes, const QString& names);
// Code list from a host dictionary (FillDictionary); names show their codes as the
// dictionary decides unless showCode says otherwise. An empty dictionary leaves the column
// as it was. Answers the number of entries.
int SetColumnDictionary(DataGridColumn* column, const QString& dictionary,
                        std::optional<bool> showCode = std::nullopt);

// One grid column as a list frame declares it: field, layout string, and either a code list
// from two comma texts or a dictionary.
struct TColumnDecl {
    QString field;
    QString layout;
    QString codes = {};
    QString names = {};
    QString dictionary = {};
    std::optional<bool> showCode = std::nullopt;
};

// Creates (or finds) each declared column in order and applies its layout and code list.
void DeclareColumns(DataGrid* grid, const QList<TColumnDecl>& columns, qreal pixelsPerInch);

// Display format of a field by name; a data set without that field is left alone.
void SetFieldDisplayFormat(const DataSetPtr& dataSet, const QString& field, const QString& format);
