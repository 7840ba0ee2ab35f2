#pragma once

class DataGrid;

// Lets the user drag a column by its title to another place. The drop moves the column
// among the grid's columns (DataGridColumn::SetIndex), so its new position is the one the
// owner reads and saves; the title row itself never keeps an order of its own.
void AllowColumnMoves(DataGrid* grid);
