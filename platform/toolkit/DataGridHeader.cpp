/*
 * Adjusts the style option of each title before Qt draws it: the button look is taken away while
 * title buttons are off, and the sort arrow comes from the model's SortMarkerRole. Flag and model
 * are read at paint time, so switching the flag needs only a repaint.
 */
#include "platform/toolkit/DataGridHeader.h"

#include "platform/toolkit/DataGridModel.h"

#include <QStyleOptionHeader>

DataGridHeader::DataGridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    // Presses always reach the owner (a title press may select all rows); the button look
    // is what title buttons switch.
    setSectionsClickable(true);
    setHighlightSections(false);
}

void DataGridHeader::SetTitleButtons(bool on) {
    if (on == titleButtons)
        return;
    titleButtons = on;
    viewport()->update();
}

void DataGridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    // The base class goes first, as it fills the state and the sort indicator replaced below.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!titleButtons) {
        // Without these bits a title does not react to presses or hovering.
        option->state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
        option->state |= QStyle::State_Raised;
    }
    if (orientation() != Qt::Horizontal || !model())
        return;
    const auto marker = static_cast<DataGridColumn::SortMarker>(
        model()->headerData(logicalIndex, Qt::Horizontal, DataGridModel::SortMarkerRole).toInt());
    switch (marker) {
    case DataGridColumn::SortMarker::Up:
        option->sortIndicator = QStyleOptionHeader::SortUp;
        break;
    case DataGridColumn::SortMarker::Down:
        option->sortIndicator = QStyleOptionHeader::SortDown;
        break;
    case DataGridColumn::SortMarker::None:
        option->sortIndicator = QStyleOptionHeader::None;
        break;
    }
}
