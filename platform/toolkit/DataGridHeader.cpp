/*
 * Draws the grid's titles and its indicator column on top of Qt's own header painting. The sort
 * arrow comes from the model on each paint, so no copy of it is kept here, and the current row
 * comes from the selection model. Presses are passed on as a signal with button and modifiers.
 */
#include "platform/toolkit/DataGridHeader.h"

#include "platform/toolkit/DataGridModel.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

DataGridHeader::DataGridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    // Presses always reach the owner (a title press may select all rows); the button look
    // is what title buttons switch.
    setSectionsClickable(true);
    // Otherwise Qt would emphasise the sections of selected cells.
    setHighlightSections(false);
}

void DataGridHeader::SetTitleButtons(bool on) {
    if (on == titleButtons)
        return;
    titleButtons = on;
    viewport()->update();
}

void DataGridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    // The base class fills in the option first; the changes below would be lost if it ran later.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!titleButtons) {
        // Without title buttons a section stays raised and shows neither press nor hover, though
        // its presses are still signalled.
        option->state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
        option->state |= QStyle::State_Raised;
    }
    if (orientation() != Qt::Horizontal || !model())
        return;
    // A model that returns nothing for this role yields 0, which is SortMarker::None.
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

void DataGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    // With no current index the row is -1 and matches no section.
    if (orientation() == Qt::Vertical && selectionModel() &&
        selectionModel()->currentIndex().row() == logicalIndex)
        PaintCurrentRowMarker(painter, rect);
}

void DataGridHeader::PaintCurrentRowMarker(QPainter* painter, const QRect& rect) const {
    // A small right-pointing triangle in the middle of the section.
    const int size = qMax(3, qMin(rect.width(), rect.height()) / 3);
    const QPointF centre = QRectF(rect).center();
    QPainterPath path;
    path.moveTo(centre.x() - size / 2.0, centre.y() - size);
    path.lineTo(centre.x() + size / 2.0, centre.y());
    path.lineTo(centre.x() - size / 2.0, centre.y() + size);
    path.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, palette().color(QPalette::WindowText));
    painter->restore();
}

void DataGridHeader::mousePressEvent(QMouseEvent* event) {
    QHeaderView::mousePressEvent(event);
    const int section = logicalIndexAt(event->position().toPoint());
    // A press beyond the last section gives -1 and is not signalled.
    if (section >= 0)
        emit sectionPressedWith(section, event->button(), event->modifiers());
}
