/*
 * Draws the indicator cells and the corner as header sections of the widget's own style. Both
 * entry points fill a QStyleOptionHeader, replace its state and hand it to CE_Header; the current
 * row's triangle is painted on top afterwards.
 */
#include "platform/toolkit/DataGridIndicator.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWidget>

namespace {
// A list of one row is both first and last, so that case is tested before the single ones.
QStyleOptionHeader::SectionPosition PositionOf(const DataGridIndicatorCell& cell) {
    if (cell.first && cell.last)
        return QStyleOptionHeader::OnlyOneSection;
    if (cell.first)
        return QStyleOptionHeader::Beginning;
    return cell.last ? QStyleOptionHeader::End : QStyleOptionHeader::Middle;
}

void PaintCurrentRowMarker(QPainter& painter, const QWidget& grid, const QRect& rect) {
    // A small right-pointing triangle in the middle of the section.
    const int size = qMax(3, qMin(rect.width(), rect.height()) / 3);
    const QPointF centre = QRectF(rect).center();
    QPainterPath path;
    path.moveTo(centre.x() - size / 2.0, centre.y() - size);
    path.lineTo(centre.x() + size / 2.0, centre.y());
    path.lineTo(centre.x() - size / 2.0, centre.y() + size);
    path.closeSubpath();
    // The caller goes on painting with the same painter, so antialiasing must not stay switched
    // on.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, grid.palette().color(QPalette::WindowText));
    painter.restore();
}

QStyle::State HeaderState(const QWidget& widget) {
    QStyle::State state = QStyle::State_Raised;
    if (widget.isEnabled())
        state |= QStyle::State_Enabled;
    if (widget.isActiveWindow())
        state |= QStyle::State_Active;
    return state;
}
} // namespace

void PaintDataGridIndicator(QPainter& painter, const QWidget& grid,
                            const DataGridIndicatorCell& cell) {
    QStyleOptionHeader option;
    option.initFrom(&grid);
    // Replaces the state from initFrom, so that hover or focus of the whole grid does not show in
    // each section.
    option.state = HeaderState(grid);
    option.rect = cell.rect;
    option.orientation = Qt::Vertical;
    option.position = PositionOf(cell);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.iconAlignment = Qt::AlignVCenter;
    grid.style()->drawControl(QStyle::CE_Header, &option, &painter, &grid);
    if (cell.current)
        PaintCurrentRowMarker(painter, grid, cell.rect);
}

void PaintDataGridCorner(QPainter& painter, const QWidget& corner) {
    QStyleOptionHeader option;
    option.initFrom(&corner);
    // Unlike the row sections, the corner is not raised.
    option.state = HeaderState(corner) & ~QStyle::State_Raised;
    option.rect = corner.rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}
