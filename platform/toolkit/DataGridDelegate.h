#pragma once

#include <QRect>
#include <QStyledItemDelegate>

// Where a check-box cell draws its 13 x 13 box: centred, and given the whole width or height
// of a cell smaller than the box.
QRect DataGridCheckBoxRect(const QRect& cell);

// Paints the grid's cells: the hook's background, then the column's text 2 pixels inside the
// cell or, for a check-box column, the box.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
