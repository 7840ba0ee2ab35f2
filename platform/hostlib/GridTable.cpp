/*
 * Presents the list behind a grid as a table for output. The constructor records the columns to
 * show once, while rows, texts and colours are looked up at each call, so later changes to the
 * grid's columns are not seen but changes to the data are. Callers pass a column of this table and
 * a position in the current order; these are translated to the grid's column or the field, and to
 * the data set's row.
 */
#include "platform/hostlib/GridTable.h"

#include "platform/toolkit/DataGrid.h"

#include <QApplication>

namespace {

GridCellKind KindOf(const DataSet& dataSet, const DataGridColumn& column) {
    // The field index must be checked first, as there is no field to ask for a type when it is
    // negative.
    if (column.FieldIndex() < 0 || column.HasCodeList())
        return GridCellKind::Text;
    switch (dataSet.FieldTypeOf(column.FieldIndex())) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Decimal:
        return GridCellKind::Number;
    case FieldType::DateTime:
        return GridCellKind::DateTime;
    default:
        return GridCellKind::Text;
    }
}

} // namespace

// Without a grid or a data set the table stays empty, with no columns and a row count of 0.
GridTable::GridTable(const DataGrid* source) : grid(source) {
    if (!source || !source->GetDataSet())
        return;
    dataSet = source->GetDataSet();
    for (int c = 0; c < source->ColumnCount(); ++c) {
        const DataGridColumn* column = source->Column(c);
        if (!column->Visible() || column->CheckBoxes())
            continue;
        GridTableColumn shown;
        shown.gridColumn = c;
        shown.field = column->FieldIndex();
        shown.title = column->Title();
        shown.width = column->Width();
        shown.alignment = source->GridModel()->CellAlignment(c);
        shown.kind = KindOf(*dataSet, *column);
        if (shown.field >= 0)
            shown.format = dataSet->DisplayFormat(shown.field);
        columns.push_back(shown);
    }
}

int GridTable::RowCount() const {
    return dataSet ? dataSet->RecordCount() : 0;
}

int GridTable::TotalWidth() const {
    int total = 0;
    for (const GridTableColumn& column : columns)
        total += column.width;
    return total;
}

int GridTable::Row(int position) const {
    return dataSet ? dataSet->RowAt(position) : -1;
}

bool GridTable::IsNull(int column, int position) const {
    const int row = Row(position);
    const int field = columns.at(size_t(column)).field;
    return row < 0 || field < 0 || dataSet->IsNull(row, field);
}

QString GridTable::Text(int column, int position) const {
    const int row = Row(position);
    // The QPointer turns null once the grid is destroyed, which can happen during the life of this
    // table.
    if (!grid || row < 0)
        return {};
    return grid->DisplayText(columns.at(size_t(column)).gridColumn, row);
}

double GridTable::Number(int column, int position) const {
    // A null cell gives 0 as well; IsNull tells the two apart.
    if (IsNull(column, position))
        return 0;
    return dataSet->FloatValue(Row(position), columns.at(size_t(column)).field);
}

DataGridCellParams GridTable::Colours(int column, int position) const {
    DataGridCellParams params;
    params.background = Qt::white;
    params.foreground = Qt::black;
    if (!grid || Row(position) < 0)
        return params;
    const DataGridModel* model = grid->GridModel();
    // The model is addressed by position, whereas DisplayText takes the data set's row.
    return model->CellParams(model->index(position, columns.at(size_t(column)).gridColumn), false,
                             params);
}

QFont GridTable::Font() const {
    return grid ? grid->font() : QApplication::font();
}

ListTotals GridTable::Totals() const {
    return grid ? ShownTotals(*grid) : ListTotals();
}

int GridTable::ColumnOf(const ColumnTotal& total) const {
    // Left-out columns shift the numbering: with grid column 1 hidden, a total of grid column 2
    // belongs to column 1 here.
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].gridColumn == total.gridColumn)
            return int(c);
    return -1;
}

DataGrid* SourceGrid(QWidget* source) {
    if (!source)
        return nullptr;
    if (auto* grid = qobject_cast<DataGrid*>(source))
        return grid;
    return source->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
}
