#pragma once

#include <QString>

class DataGrid;

// Sorts the grid's data set by a field and sets the title markers. The direction comes from
// the marked columns: the named column's marker flips (up becomes down, anything else up),
// and the last marked column decides, ascending when its marker is up. Afterwards only the
// named column has a marker. False, with nothing changed, without a data set or when the data
// set refuses the order.
bool SortByColumn(DataGrid* grid, const QString& fieldName);
