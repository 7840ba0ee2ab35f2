#pragma once

#include <QRect>

class QPainter;
class QWidget;

// The grid's indicator column: one raised header section per shown row, the current row's
// with a right-pointing marker, and the blank section in the corner above it.
struct DataGridIndicatorCell {
    QRect rect;
    bool first = false; // the list's first row
    bool last = false;  // the list's last row
    bool current = false;
};

void PaintDataGridIndicator(QPainter& painter, const QWidget& grid,
                            const DataGridIndicatorCell& cell);
void PaintDataGridCorner(QPainter& painter, const QWidget& corner);
