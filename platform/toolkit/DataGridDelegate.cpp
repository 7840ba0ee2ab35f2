#include "platform/toolkit/DataGridDelegate.h"

#include "platform/toolkit/DataGridModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace {
constexpr int checkBoxSize = 13;
constexpr int textMargin = 2;

QStyle* StyleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

void PaintCheckBox(QPainter* painter, const QStyleOptionViewItem& option,
                   const DataGridCellParams& params) {
    QStyleOptionButton box;
    box.rect = DataGridCheckBoxRect(option.rect);
    box.palette = option.palette;
    box.state = params.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    // This assignment replaces the whole state, so the enabled flag has to be added after it.
    if (params.checkState == Qt::PartiallyChecked)
        box.state = QStyle::State_NoChange;
    if (params.checkEnabled)
        box.state |= QStyle::State_Enabled;
    StyleOf(option)->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

void PaintText(QPainter* painter, const QStyleOptionViewItem& option, const QString& text,
               Qt::Alignment alignment, bool wordWrap, const QColor& colour) {
    if (text.isEmpty())
        return;
    // A single line takes the row's whole height: CJK fonts' line boxes are taller than an
    // 18-pixel row less margins, and a vertical margin would clip underscores and descenders.
    const int vertical = wordWrap ? textMargin : 0;
    const QRect area = option.rect.adjusted(textMargin, vertical, -textMargin, -vertical);
    int flags = static_cast<int>(alignment & Qt::AlignHorizontal_Mask);
    flags |= wordWrap ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setFont(option.font);
    painter->setPen(colour);
    painter->drawText(area, flags, text);
}

void PaintFocus(QPainter* painter, const QStyleOptionViewItem& option, const QColor& background) {
    QStyleOptionFocusRect focus;
    // Copies only the part common to all style options, such as rectangle, state and palette.
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = background;
    StyleOf(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}
} // namespace

QRect DataGridCheckBoxRect(const QRect& cell) {
    // Six pixels lie on each side of the middle one: a cell at left 0 and 64 wide gives 32 - 6 =
    // 26, so the box covers 26 to 38.
    QRect box(cell.left() + cell.width() / 2 - 6, cell.top() + cell.height() / 2 - 6, checkBoxSize,
              checkBoxSize);
    // A 10 pixel cell at left 0 would start its box at 5 - 6 = -1, outside the cell; it gets left
    // 0 and width 10 instead. setLeft also changes the width, so setWidth comes second.
    if (cell.width() < checkBoxSize) {
        box.setLeft(cell.left());
        box.setWidth(cell.width());
    }
    if (cell.height() < checkBoxSize) {
        box.setTop(cell.top());
        box.setHeight(cell.height());
    }
    return box;
}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const auto* model = qobject_cast<const DataGridModel*>(index.model());
    const DataGridColumn* column = model ? model->Column(index.column()) : nullptr;
    if (!column) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    DataGridCellParams defaults;
    defaults.background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    defaults.foreground =
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const DataGridCellParams params = model->CellParams(index, selected, defaults);

    // Font, pen and colour changes must not carry over into the next cell, which uses the same
    // painter.
    painter->save();
    painter->fillRect(option.rect, params.background);
    if (column->CheckBoxes())
        PaintCheckBox(painter, option, params);
    else
        PaintText(painter, option, model->DisplayText(index.column(), model->PhysicalRow(index)),
                  model->CellAlignment(index.column()), column->WordWrap(), params.foreground);
    if (option.state & QStyle::State_HasFocus)
        PaintFocus(painter, option, params.background);
    painter->restore();
}
