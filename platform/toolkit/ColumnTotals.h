#pragma once

#include <QString>

#include <vector>

class DataGrid;

// The sum of one summed column, and its text in the column's display format.
struct ColumnTotal {
    int gridColumn = -1;
    double value = 0;
    QString text;
};

// The count and the sums of some rows of a grid's list.
struct ListTotals {
    int count = 0;
    std::vector<ColumnTotal> columns; // one per summed column, in grid order
    // The column's sum, or null when the column is not summed.
    const ColumnTotal* Of(int gridColumn) const;
};

// The columns a list sums: shown ones (visible, no check boxes, no code list) over a numeric
// field with a display format, which is how the business types declare amounts and shares.
std::vector<int> SummedColumns(const DataGrid& grid);

// Over the rows of the data set's current order (filter applied), one pass per column.
ListTotals ShownTotals(const DataGrid& grid);
// Over the given physical rows, e.g. the selected ones.
ListTotals RowTotals(const DataGrid& grid, const std::vector<int>& rows);
