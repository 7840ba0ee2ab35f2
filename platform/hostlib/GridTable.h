#pragma once

#include "platform/toolkit/ColumnTotals.h"
#include "platform/toolkit/DataGridModel.h"
#include "platform/toolkit/DataSet.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class DataGrid;

// How a shown column's cells are written out: as the text shown, as a number, as a date.
enum class GridCellKind { Text, Number, DateTime };

struct GridTableColumn {
    int gridColumn = -1;
    int field = -1; // -1 when the data set has no such field; its cells are empty
    QString title;
    int width = 0; // screen pixels
    Qt::Alignment alignment = Qt::AlignLeft;
    // Numeric and date fields without a code list keep their kind; all else is text.
    GridCellKind kind = GridCellKind::Text;
    QString format; // the field's display format
};

// The list a grid shows, as export and print see it: the visible columns in grid order
// (check-box columns left out, they show state, not data) over the data set's current order
// (filter and sort applied). Rows are read from the data set on demand, not copied.
class GridTable {
public:
    explicit GridTable(const DataGrid* grid);

    const std::vector<GridTableColumn>& Columns() const { return columns; }
    int ColumnCount() const { return int(columns.size()); }
    int RowCount() const;
    int TotalWidth() const;

    // Cells by column of this table and 0-based position in the current order.
    bool IsNull(int column, int position) const;
    QString Text(int column, int position) const;  // as the grid shows it
    double Number(int column, int position) const; // numbers; date-times as OLE days
    // The cell's colours as the grid paints it unselected: white and black, then the grid's
    // cell-params hook (pending rows red, alternate rows tinted).
    DataGridCellParams Colours(int column, int position) const;
    // The count of the rows and the sums of the amount and quantity columns, as the grid's
    // footer shows them.
    ListTotals Totals() const;
    // The grid's font; the application's without a grid.
    QFont Font() const;
    // The column of this table a total belongs to, -1 when it is not shown here.
    int ColumnOf(const ColumnTotal& total) const;

private:
    int Row(int position) const;

    QPointer<const DataGrid> grid;
    DataSetPtr dataSet;
    std::vector<GridTableColumn> columns;
};

// The grid behind an export or print source: the widget itself when it is a DataGrid, else
// its child grid named "DBGridEh1" (a list frame's grid), else null.
DataGrid* SourceGrid(QWidget* source);
