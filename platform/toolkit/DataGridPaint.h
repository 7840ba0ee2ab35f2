#pragma once

class DataGrid;
class QPainter;
class QRect;
class QStyleOptionViewItem;

// Paints what a grid's viewport shows inside dirty: the indicator column, the frozen cells at
// the left and the scrolled ones right of them, each part with its grid lines. base is the
// view's item option for its cells.
void PaintDataGrid(QPainter& painter, const DataGrid& grid, const QStyleOptionViewItem& base,
                   const QRect& dirty);
