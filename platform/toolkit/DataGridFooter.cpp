/*
 * Draws the count and column sums in lines under a grid, from two caches that are filled when
 * first asked for: one for the rows shown, one for the selected rows. Changes in the model empty
 * both caches and a new selection empties only the second, while header and scroll signals just
 * repaint, as moving a column sideways does not alter its sum. Painting pulls the totals through
 * Shown and Selected and reads column positions from the grid each time, so no layout is stored
 * here.
 */
#include "platform/toolkit/DataGridFooter.h"

#include "platform/toolkit/DataGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int textMargin = 2;
}

DataGridFooter::DataGridFooter(DataGrid* source, QWidget* parent) : QWidget(parent), grid(source) {
    setObjectName(QStringLiteral("GridFooter"));
    setFont(source->font());
    DataGridModel* model = source->GridModel();
    connect(model, &QAbstractItemModel::modelReset, this, &DataGridFooter::Changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, &DataGridFooter::Changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, &DataGridFooter::Changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DataGridFooter::Changed);
    connect(model, &DataGridModel::columnChanged, this, &DataGridFooter::Changed);
    connect(model, &DataGridModel::columnsRearranged, this, &DataGridFooter::Changed);
    QHeaderView* titles = source->horizontalHeader();
    connect(titles, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(titles, &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(source->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

void DataGridFooter::SetSelectedRows(RowsSource source) {
    selectedRows = std::move(source);
    selected.reset();
    // A source gained or lost switches LineCount between 1 and 2 and with it sizeHint, so the
    // layout has to ask again.
    updateGeometry();
    update();
}

void DataGridFooter::SelectionChanged() {
    selected.reset();
    update();
}

void DataGridFooter::Changed() {
    shown.reset();
    selected.reset();
    update();
}

// The reference points into the cache and is good only until the next Changed.
const ListTotals& DataGridFooter::Shown() const {
    if (!shown)
        shown = grid ? ShownTotals(*grid) : ListTotals();
    return *shown;
}

// The source is not asked again while the cache is filled, so a new selection stays unseen until
// SelectionChanged.
const ListTotals* DataGridFooter::Selected() const {
    if (!selectedRows)
        return nullptr;
    if (!selected)
        selected = grid ? RowTotals(*grid, selectedRows()) : ListTotals();
    return &*selected;
}

QString DataGridFooter::Label(int line) const {
    if (line == 0)
        return QStringLiteral("合计 %1 条").arg(Shown().count);
    const ListTotals* chosen = Selected();
    return chosen ? QStringLiteral("选中 %1 条").arg(chosen->count) : QString();
}

QSize DataGridFooter::sizeHint() const {
    const int line = grid ? grid->RowHeight() : fontMetrics().height();
    // The extra pixel is for the rule at the top: two lines of 20 pixels ask for 41.
    return {0, line * LineCount() + 1};
}

// mapTo needs the footer's parent to be an ancestor of the grid too.
int DataGridFooter::ColumnLeft(int column) const {
    const int origin =
        grid->mapTo(parentWidget(), grid->viewport()->geometry().topLeft()).x() - pos().x();
    return origin + grid->columnViewportPosition(column);
}

int DataGridFooter::FrozenRight() const {
    int right = 0;
    for (int c = 0; c < grid->ColumnCount(); ++c)
        if (grid->IsColumnFrozen(c))
            right = std::max(right, ColumnLeft(c) + grid->horizontalHeader()->sectionSize(c));
    return right;
}

QRect DataGridFooter::SumRect(const ColumnTotal& total, int top, int frozenRight) const {
    const int left = ColumnLeft(total.gridColumn);
    const int columnWidth = grid->horizontalHeader()->sectionSize(total.gridColumn);
    QRect cell(left + textMargin, top, columnWidth - 2 * textMargin, grid->RowHeight());
    // With frozen columns up to 120, a column at 100 and 60 wide has its cell cut from 102 to 120,
    // leaving 38 pixels. One wholly covered gets no positive width, and paintEvent skips it.
    if (!grid->IsColumnFrozen(total.gridColumn))
        cell.setLeft(std::max(cell.left(), frozenRight));
    return cell;
}

void DataGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!grid)
        return;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = grid->RowHeight();
    const int frozenRight = FrozenRight();
    for (int line = 0; line < LineCount(); ++line) {
        // Selected is not null here, as a second line exists only with a source.
        const ListTotals& totals = line == 0 ? Shown() : *Selected();
        const int top = 1 + line * lineHeight;
        // The label gives way only to sums in view: scrolled out, they leave it its room.
        int labelRight = width();
        for (const ColumnTotal& total : totals.columns) {
            const QRect cell = SumRect(total, top, frozenRight);
            if (cell.width() > 0) {
                painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                                 total.text);
                labelRight = std::min(labelRight, cell.left() - textMargin);
            }
        }
        painter.drawText(QRect(textMargin, top, std::max(labelRight, 0) - textMargin, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Label(line));
    }
}
