/*
 * Derives the next sort direction from the column markers, hands the order to the data set and
 * rewrites the markers only once it is accepted. A refused order therefore leaves the titles as
 * they were.
 */
#include "framework/ListFrameSort.h"

#include "platform/toolkit/DataGrid.h"

namespace {
using Marker = DataGridColumn::SortMarker;

Marker Flipped(Marker marker) {
    return marker == Marker::Up ? Marker::Down : Marker::Up;
}

// Without a marker the answer is ascending. If the only marked column is the named one and it
// shows Up, the flip gives Down and the sort descends; if another column alone shows Down, the
// named one descends too.
bool SortsAscending(const DataGrid& grid, const QString& fieldName) {
    bool ascending = true;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const DataGridColumn* column = grid.Column(c);
        Marker marker = column->Marker();
        if (marker == Marker::None)
            continue;
        // Flips a local copy; the column itself keeps its marker until the sort has succeeded.
        if (column->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            marker = Flipped(marker);
        ascending = marker == Marker::Up;
    }
    return ascending;
}
} // namespace

bool SortByColumn(DataGrid* grid, const QString& fieldName) {
    const DataSetPtr dataSet = grid ? grid->GetDataSet() : nullptr;
    if (!dataSet)
        return false;
    const bool ascending = SortsAscending(*grid, fieldName);
    if (!dataSet->SetSort(fieldName +
                          (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"))))
        return false;
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        DataGridColumn* column = grid->Column(c);
        const bool named = column->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0;
        column->SetSortMarker(!named ? Marker::None : ascending ? Marker::Up : Marker::Down);
    }
    return true;
}
