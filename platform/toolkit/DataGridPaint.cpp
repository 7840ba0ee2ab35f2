/*
 * Paints the visible part of the grid in up to three clipped passes: the indicator column, the
 * scrolled cells and the frozen cells. One range of rows serves all of them, and frozenPart tells
 * the shared cell and line functions which columns are theirs. The clip keeps a scrolled column
 * that reaches under the frozen ones from painting over them; the painter is left with the last
 * clip set.
 */
#include "platform/toolkit/DataGridPaint.h"

#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridIndicator.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {
// Both ends are inclusive.
struct Rows {
    int first;
    int last; // below first when there is none
};

void PaintCells(QPainter& painter, const DataGrid& grid, const QStyleOptionViewItem& base,
                const QRect& area, bool frozenPart, Rows rows) {
    const QModelIndex current = grid.currentIndex();
    // The frozen part never shows the focus frame, as it sits beside the focused cells.
    const bool focused = !frozenPart && (grid.hasFocus() || grid.viewport()->hasFocus());
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        if (grid.isColumnHidden(c) || grid.IsColumnFrozen(c) != frozenPart)
            continue;
        const int left = grid.columnViewportPosition(c);
        const int width = grid.columnWidth(c);
        // left + width lies one past the column, while right() is still inside the area. For an
        // area of 100 to 199, a column at 60 and 40 wide is skipped and one at 199 is drawn.
        if (left + width <= area.left() || left > area.right())
            continue;
        for (int row = rows.first; row <= rows.last; ++row) {
            const QModelIndex index = grid.GridModel()->index(row, c);
            // A fresh copy per cell, or the selected and focus bits would carry over to the next
            // one.
            QStyleOptionViewItem option = base;
            // The pixel left free at the right and bottom is where PaintGridLines draws.
            option.rect =
                QRect(left, grid.rowViewportPosition(row), width - 1, grid.RowHeight() - 1);
            if (grid.selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            // Enabled cells keep the active colours even while the window is inactive.
            if (option.state & QStyle::State_Enabled)
                option.palette.setCurrentColorGroup(QPalette::Normal);
            if (focused && index == current)
                option.state |= QStyle::State_HasFocus;
            // The row panel must come before the delegate, which paints over it.
            grid.style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, &grid);
            grid.itemDelegate()->paint(&painter, option, index);
        }
    }
}

void PaintGridLines(QPainter& painter, const DataGrid& grid, const QStyleOptionViewItem& base,
                    const QRect& area, bool frozenPart, Rows rows) {
    const auto colour =
        static_cast<QRgb>(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &base, &grid));
    // Lines stop at the last row and the last column.
    QRect lines = area;
    lines.setBottom(
        std::min(area.bottom(), grid.rowViewportPosition(rows.last) + grid.RowHeight() - 1));
    // The header's length ignores scrolling: with an indicator of 20, columns of 500 in all and a
    // scroll of 100, the last pixel is 419.
    const int right = frozenPart ? grid.IndicatorWidth() + grid.FrozenWidth() - 1
                                 : grid.IndicatorWidth() + grid.horizontalHeader()->length() -
                                       grid.horizontalScrollBar()->value() - 1;
    lines.setRight(std::min(area.right(), right));
    // An area wholly past the last row or column turns inside out here and has no lines.
    if (!lines.isValid())
        return;
    const QPen old = painter.pen();
    painter.setPen(QPen(QColor::fromRgba(colour), 1, Qt::SolidLine));
    for (int row = rows.first; row <= rows.last; ++row) {
        const int y = grid.rowViewportPosition(row) + grid.RowHeight() - 1;
        painter.drawLine(lines.left(), y, lines.right(), y);
    }
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        if (grid.isColumnHidden(c) || grid.IsColumnFrozen(c) != frozenPart)
            continue;
        const int x = grid.columnViewportPosition(c) + grid.columnWidth(c) - 1;
        if (x >= lines.left() && x <= lines.right())
            painter.drawLine(x, lines.top(), x, lines.bottom());
    }
    painter.setPen(old);
}

void PaintIndicator(QPainter& painter, const DataGrid& grid, const QRect& area, Rows rows) {
    // Below the last row the column shows the titles' background, as a header would.
    painter.fillRect(area, grid.palette().brush(QPalette::Button));
    const int current = grid.currentIndex().row();
    // The list's own end is needed, as the last row painted may be followed by others out of view.
    const int count = grid.GridModel()->rowCount();
    for (int row = rows.first; row <= rows.last; ++row) {
        DataGridIndicatorCell cell;
        cell.rect =
            QRect(0, grid.rowViewportPosition(row), grid.IndicatorWidth(), grid.RowHeight());
        cell.first = row == 0;
        cell.last = row == count - 1;
        cell.current = row == current;
        PaintDataGridIndicator(painter, grid, cell);
    }
}
} // namespace

void PaintDataGrid(QPainter& painter, const DataGrid& grid, const QStyleOptionViewItem& base,
                   const QRect& dirty) {
    const QWidget* viewport = grid.viewport();
    // Without columns no row counts as shown, and the indicator column stays blank.
    const int count = grid.ColumnCount() > 0 ? grid.GridModel()->rowCount() : 0;
    // The inclusive end takes in a row cut off at the bottom: 110 pixels of 20-pixel rows from row
    // 5 on give rows 5 to 10, the last showing 10 pixels. RowHeight must not be 0.
    const Rows rows{
        grid.FirstShownRow(),
        std::min(count - 1, grid.FirstShownRow() + viewport->height() / grid.RowHeight())};
    const int indicatorWidth = grid.IndicatorWidth();
    const QRect indicator = dirty & QRect(0, 0, indicatorWidth, viewport->height());
    if (!indicator.isEmpty()) {
        painter.setClipRect(indicator);
        PaintIndicator(painter, grid, indicator, rows);
    }
    // Comes after the indicator pass, so an empty grid still gets that column's background.
    if (count == 0)
        return;
    const int scrolledLeft = indicatorWidth + grid.FrozenWidth();
    const QRect scrolled = dirty & QRect(scrolledLeft, 0, viewport->width(), viewport->height());
    const QRect frozen =
        dirty & QRect(indicatorWidth, 0, scrolledLeft - indicatorWidth, viewport->height());
    for (const auto& [area, frozenPart] : {std::pair{scrolled, false}, std::pair{frozen, true}}) {
        if (area.isEmpty())
            continue;
        painter.setClipRect(area);
        PaintCells(painter, grid, base, area, frozenPart, rows);
        PaintGridLines(painter, grid, base, area, frozenPart, rows);
    }
}
