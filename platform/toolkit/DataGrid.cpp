/*
 * Shows a data set as a scrolling table with fixed-height rows, an indicator strip at the left and
 * optional frozen columns. Column settings live in the model; a layout change runs through
 * ApplyColumns into the two title headers and from there through updateGeometries into the scroll
 * ranges. The view's current row and the data set's record follow each other in both directions,
 * with `following` stopping the echo. Rows count from 0 inside the view and from 1 in RecNo and
 * the row signals. The vertical scroll bar counts rows, the horizontal one pixels.
 */
#include "platform/toolkit/DataGrid.h"

#include "platform/toolkit/DataGridDelegate.h"
#include "platform/toolkit/DataGridHeader.h"
#include "platform/toolkit/DataGridIndicator.h"
#include "platform/toolkit/DataGridPaint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int rowHeightAt96 = 18;
constexpr int indicatorWidthAt96 = 12;
// Rows looked at when a title's handle fits its column to the texts, around those in view.
constexpr int fitRows = 1000;

// Fractions are cut off: 18 pixels at 120 dpi are 22.5 and become 22. A device that reports no
// resolution keeps the size for 96 dpi.
int ScaleTo(int pixelsAt96, qreal logicalDpi) {
    if (logicalDpi <= 0)
        return pixelsAt96;
    return static_cast<int>(pixelsAt96 * logicalDpi / 96.0);
}

// The blank raised section above the indicator column.
class DataGridCorner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintDataGridCorner(painter, *this);
    }
};
} // namespace

int DataGridRowHeight(qreal logicalDpi) {
    return ScaleTo(rowHeightAt96, logicalDpi);
}

DataGrid::DataGrid(QWidget* parent)
    : QAbstractItemView(parent), gridModel(new DataGridModel(this)),
      titles(new DataGridHeader(Qt::Horizontal, this)),
      frozenTitles(new DataGridHeader(Qt::Horizontal, this)), corner(new DataGridCorner(this)),
      fixedRowHeight(DataGridRowHeight(logicalDpiY())),
      indicatorWidth(ScaleTo(indicatorWidthAt96, logicalDpiX())) {
    setModel(gridModel);
    setItemDelegate(new DataGridDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(true);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    // Must come before ConnectSignals. Qt calls slots in the order they were connected, so the
    // headers have rebuilt their sections by the time StructureChanged applies widths to them.
    SetUpHeaders();
    ConnectSignals();
}

DataGrid::~DataGrid() {
    // The children outlive this part of the object; none may call back into it.
    for (QObject* sender : std::initializer_list<QObject*>{gridModel, selectionModel(), titles,
                                                           frozenTitles, GetDataSet().get()})
        if (sender)
            disconnect(sender, nullptr, this, nullptr);
}

void DataGrid::SetUpHeaders() {
    for (DataGridHeader* header : {titles, frozenTitles}) {
        header->setModel(gridModel);
        header->setFocusPolicy(Qt::NoFocus);
    }
    frozenTitles->setObjectName(QStringLiteral("FrozenTitles"));
    frozenTitles->hide();
    corner->setFocusPolicy(Qt::NoFocus);
}

void DataGrid::ConnectSignals() {
    for (DataGridHeader* header : {titles, frozenTitles}) {
        connect(header, &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
        connect(header, &QHeaderView::sectionResized, this,
                [this](int column, int, int newSize) { SectionResized(column, newSize); });
        // With no rows sizeHintForColumn answers -1, so the title alone decides the width. The
        // resize is reported like a drag by the user and reaches the column through
        // SectionResized.
        connect(header, &QHeaderView::sectionHandleDoubleClicked, this, [this, header](int column) {
            header->resizeSection(
                column, std::max(sizeHintForColumn(column), header->sectionSizeHint(column)));
        });
    }
    // While the titles rebuild their sections, the sizes they report are not the user's.
    for (auto changing : {&QAbstractItemModel::columnsAboutToBeInserted,
                          &QAbstractItemModel::columnsAboutToBeRemoved})
        connect(gridModel, changing, this, [this] { applying = true; });
    for (auto changed : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(gridModel, changed, this, &DataGrid::StructureChanged);
    for (auto rows : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(gridModel, rows, this, [this] {
            updateGeometries();
            viewport()->update();
        });
    // StructureChanged clears the flag once the reset is done.
    connect(gridModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { applying = true; });
    connect(gridModel, &QAbstractItemModel::modelReset, this, &DataGrid::ModelReset);
    connect(gridModel, &DataGridModel::columnChanged, this,
            [this](int, DataGridColumn::Aspect aspect) { ColumnChanged(aspect); });
}

void DataGrid::SetDataSet(DataSetPtr dataSet) {
    if (dataSet == gridModel->GetDataSet())
        return;
    // The old data set may live on with other owners; its record moves must no longer steer this
    // grid. The new one is connected before the pointer is moved into the model, since `dataSet`
    // is empty after that.
    if (const DataSetPtr old = gridModel->GetDataSet())
        disconnect(old.get(), nullptr, this, nullptr);
    if (dataSet)
        connect(dataSet.get(), &DataSet::currentChanged, this, &DataGrid::FollowDataSet);
    gridModel->SetDataSet(std::move(dataSet));
}

DataSetPtr DataGrid::GetDataSet() const {
    return gridModel->GetDataSet();
}

DataGridColumn* DataGrid::AddColumn(const QString& fieldName) {
    return gridModel->AddColumn(fieldName);
}

void DataGrid::RemoveColumn(int column) {
    gridModel->RemoveColumn(column);
}

DataGridColumn* DataGrid::Column(int column) const {
    return gridModel->Column(column);
}

DataGridColumn* DataGrid::FindColumn(const QString& fieldName) const {
    return gridModel->FindColumn(fieldName);
}

int DataGrid::ColumnCount() const {
    return gridModel->columnCount();
}

void DataGrid::SetFrozenCols(int count) {
    count = std::max(count, 0);
    if (count == frozenCols)
        return;
    frozenCols = count;
    ApplyColumns();
}

bool DataGrid::IsColumnFrozen(int column) const {
    const DataGridColumn* c = Column(column);
    if (!c || !c->Visible())
        return false;
    // The frozen count covers visible columns only. With frozenCols 2 and column 1 hidden, columns
    // 0 and 2 are frozen, while column 3 has two visible ones before it and scrolls.
    int visibleBefore = 0;
    for (int i = 0; i < column; ++i)
        visibleBefore += Column(i)->Visible() ? 1 : 0;
    return visibleBefore < frozenCols;
}

void DataGrid::SetTitleButtons(bool on) {
    titles->SetTitleButtons(on);
    frozenTitles->SetTitleButtons(on);
}

bool DataGrid::TitleButtons() const {
    return titles->TitleButtons();
}

void DataGrid::SetCellParamsHook(DataGridCellHook hook) {
    gridModel->SetCellParamsHook(std::move(hook));
}

QString DataGrid::DisplayText(int column, int row) const {
    return gridModel->DisplayText(column, row);
}

int DataGrid::CurrentColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

// Calls nest: painting stops at the first BeginUpdate and resumes at the matching last EndUpdate.
// An EndUpdate without a BeginUpdate is ignored.
void DataGrid::BeginUpdate() {
    if (updateCount++ == 0)
        setUpdatesEnabled(false);
}

void DataGrid::EndUpdate() {
    if (updateCount == 0 || --updateCount > 0)
        return;
    // The model reloads while painting is still off, so the gathered changes appear in one step.
    gridModel->Reload();
    setUpdatesEnabled(true);
}

void DataGrid::Repaint() {
    viewport()->update();
}

QHeaderView* DataGrid::horizontalHeader() const {
    return titles;
}

int DataGrid::FrozenWidth() const {
    int width = 0;
    for (int c = 0; c < ColumnCount(); ++c)
        if (IsColumnFrozen(c))
            width += columnWidth(c);
    return width;
}

int DataGrid::ScrolledLeft() const {
    return indicatorWidth + FrozenWidth();
}

int DataGrid::columnViewportPosition(int column) const {
    // A section 200 pixels into the titles, with an indicator of 12 and a scroll offset of 50,
    // lies at 162, or at 212 when the column is frozen.
    const int left = indicatorWidth + titles->sectionPosition(column);
    return IsColumnFrozen(column) ? left : left - horizontalScrollBar()->value();
}

int DataGrid::columnWidth(int column) const {
    return titles->sectionSize(column);
}

bool DataGrid::isColumnHidden(int column) const {
    return titles->isSectionHidden(column);
}

int DataGrid::columnAt(int x) const {
    if (x < indicatorWidth)
        return -1;
    // Frozen columns are asked first because scrolled ones pass beneath them. Both headers start
    // right of the indicator, and `titles` adds its own scroll offset.
    if (x < ScrolledLeft())
        return frozenTitles->logicalIndexAt(x - indicatorWidth);
    return titles->logicalIndexAt(x - indicatorWidth);
}

int DataGrid::FirstShownRow() const {
    return verticalScrollBar()->value();
}

int DataGrid::rowViewportPosition(int row) const {
    return (row - FirstShownRow()) * fixedRowHeight;
}

int DataGrid::rowAt(int y) const {
    // Rows above the viewport count too: paging up asks for them.
    const qint64 fromTop = qint64(FirstShownRow()) * fixedRowHeight + y;
    // Tested before dividing, because integer division rounds toward zero and would turn a point
    // just above row 0 into row 0. With first row 10 and height 18, y = -36 gives (180 - 36) / 18
    // = row 8.
    if (fromTop < 0)
        return -1;
    const qint64 row = fromTop / fixedRowHeight;
    return row < gridModel->rowCount() ? int(row) : -1;
}

int DataGrid::FullRowsInView() const {
    // A row cut off at the bottom does not count: 100 pixels at height 18 hold 5 rows. The answer
    // is at least 1, so a very low grid can still scroll to a row.
    return std::max(1, viewport()->height() / std::max(fixedRowHeight, 1));
}

QRect DataGrid::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != gridModel || isColumnHidden(index.column()))
        return {};
    // The last pixel column and row belong to the grid lines.
    return {columnViewportPosition(index.column()), rowViewportPosition(index.row()),
            columnWidth(index.column()) - 1, fixedRowHeight - 1};
}

QModelIndex DataGrid::indexAt(const QPoint& point) const {
    const int row = rowAt(point.y());
    // rowAt accepts points above the viewport, so they are turned away here; otherwise a point
    // over the titles could hit a row scrolled out of view.
    const int column = point.y() >= 0 ? columnAt(point.x()) : -1;
    return row >= 0 && column >= 0 ? gridModel->index(row, column) : QModelIndex();
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != gridModel || isColumnHidden(index.column()))
        return;
    const int row = index.row();
    const int first = FirstShownRow();
    const int full = FullRowsInView();
    // A row already fully in view keeps the hint and causes no vertical movement. With rows 10 to
    // 14 in view, row 20 becomes PositionAtBottom and the first row becomes 20 - 5 + 1 = 16.
    if (hint == EnsureVisible && row < first)
        hint = PositionAtTop;
    else if (hint == EnsureVisible && row >= first + full)
        hint = PositionAtBottom;
    if (hint == PositionAtTop)
        verticalScrollBar()->setValue(row);
    else if (hint == PositionAtBottom)
        verticalScrollBar()->setValue(std::max(0, row - full + 1));
    else if (hint == PositionAtCenter)
        verticalScrollBar()->setValue(
            std::max(0, row - std::max(0, viewport()->height() / 2 / fixedRowHeight - 1)));

    // A frozen cell is always in view sideways.
    if (!IsColumnFrozen(index.column())) {
        QScrollBar* sideways = horizontalScrollBar();
        const int area = viewport()->width() - indicatorWidth;
        const int position = titles->sectionPosition(index.column());
        const int width = columnWidth(index.column());
        const int offset = sideways->value();
        // A column wider than the area shows its left edge, since it cannot fit whole. Otherwise
        // the view moves just far enough to bring the cell in.
        if (hint == PositionAtCenter)
            sideways->setValue(position - (area - width) / 2);
        else if (position - offset < 0 || width > area)
            sideways->setValue(position);
        else if (position - offset + width > area)
            sideways->setValue(position - area + width);
        // Scrolled cells must not end up under the frozen ones.
        const int covered = ScrolledLeft() - columnViewportPosition(index.column());
        // The position is read again after the scrolling above. With 100 pixels of frozen columns,
        // a column scrolled to the left edge is covered by 100, so the offset goes back by 100.
        if (covered > 0)
            sideways->setValue(sideways->value() - covered);
    }
    update(index);
}

// Typing would search the whole model for a prefix; a read-only list has its find command.
void DataGrid::keyboardSearch(const QString&) {}

int DataGrid::sizeHintForColumn(int column) const {
    const int rows = gridModel->rowCount();
    if (rows == 0 || !Column(column))
        return -1;
    ensurePolished();
    const int count = std::min(rows, fitRows);
    // Centres the sample on the rows in view and keeps it inside the list. With 5000 rows, 20 in
    // view from row 2000, it starts at 2000 - 980 / 2 = 1510 and measures 1000 rows.
    const int around =
        std::clamp(FirstShownRow() - (count - FullRowsInView()) / 2, 0, rows - count);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int hint = 0;
    for (int row = around; row < around + count; ++row)
        hint =
            std::max(hint, itemDelegate()->sizeHint(option, gridModel->index(row, column)).width());
    return hint + 1; // the grid line
}

int DataGrid::LastColumn() const {
    for (int c = ColumnCount() - 1; c >= 0; --c)
        if (!isColumnHidden(c))
            return c;
    return -1;
}

// Answers 0, not -1, when no column is visible, unlike LastColumn and NextVisibleColumn.
int DataGrid::FirstVisibleColumn() const {
    for (int c = 0; c < ColumnCount(); ++c) {
        if (Column(c)->Visible())
            return c;
    }
    return 0;
}

int DataGrid::NextVisibleColumn(int column, int step) const {
    // The search starts beside `column`, so -1 with step 1 finds the first shown column. The
    // answer is -1 when that side has none left.
    for (int c = column + step; c >= 0 && c < ColumnCount(); c += step)
        if (!isColumnHidden(c))
            return c;
    return -1;
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const int rows = gridModel->rowCount();
    const int first = NextVisibleColumn(-1, 1);
    const int last = LastColumn();
    if (rows == 0 || first < 0)
        return {};
    const QModelIndex current = currentIndex();
    // Without a current cell, any movement key leads to the first shown cell of the first row.
    if (!current.isValid())
        return gridModel->index(0, first);
    int row = current.row();
    int column = current.column();
    switch (cursorAction) {
    case MoveUp:
        row = std::max(row - 1, 0);
        break;
    case MoveDown:
        row = std::min(row + 1, rows - 1);
        break;
    case MoveLeft:
    case MoveRight: {
        const int next = NextVisibleColumn(column, cursorAction == MoveLeft ? -1 : 1);
        column = next >= 0 ? next : column;
        break;
    }
    // Tab and Backtab go on into the next or previous row, and round from the last cell to
    // the first.
    case MoveNext:
        column = NextVisibleColumn(column, 1);
        if (column < 0) {
            column = first;
            row = row + 1 < rows ? row + 1 : 0;
        }
        break;
    case MovePrevious:
        column = NextVisibleColumn(column, -1);
        if (column < 0) {
            column = last;
            row = row > 0 ? row - 1 : rows - 1;
        }
        break;
    case MoveHome:
        column = first;
        row = modifiers & Qt::ControlModifier ? 0 : row;
        break;
    case MoveEnd:
        column = last;
        row = modifiers & Qt::ControlModifier ? rows - 1 : row;
        break;
    case MovePageUp: {
        // One viewport height up from the cell's bottom. At row height 18 and viewport height 180,
        // with row 15 shown first, row 20 ends at 106; 106 - 180 = -74 lies in row 10. Past the
        // top, rowAt answers -1 and row 0 is taken.
        const int above = rowAt(visualRect(current).bottom() - viewport()->height());
        row = above >= 0 ? above : 0;
        break;
    }
    case MovePageDown: {
        const int below = rowAt(visualRect(current).top() + viewport()->height());
        row = below >= 0 ? below : rows - 1;
        break;
    }
    }
    return gridModel->index(row, column);
}

int DataGrid::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int DataGrid::verticalOffset() const {
    // In pixels, although the scroll bar itself counts rows.
    return FirstShownRow() * fixedRowHeight;
}

bool DataGrid::isIndexHidden(const QModelIndex& index) const {
    return isColumnHidden(index.column());
}

void DataGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect box = rect.normalized();
    const QModelIndex from = indexAt(box.topLeft());
    const QModelIndex to = indexAt(box.bottomRight());
    // A rectangle with a corner outside the cells changes nothing. Otherwise whole rows are
    // selected, whatever columns it spans.
    if (!from.isValid() || !to.isValid())
        return;
    selectionModel()->select(
        QItemSelection(gridModel->index(std::min(from.row(), to.row()), 0),
                       gridModel->index(std::max(from.row(), to.row()), ColumnCount() - 1)),
        command);
}

QRegion DataGrid::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const int top = std::max(range.top(), FirstShownRow());
        // Reaches one row past the full ones, so a row cut off at the bottom is repainted too.
        const int bottom = std::min(range.bottom(), FirstShownRow() + FullRowsInView());
        if (top <= bottom)
            region += QRect(0, rowViewportPosition(top), viewport()->width(),
                            (bottom - top + 1) * fixedRowHeight);
    }
    return region;
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex& index,
                                                               const QEvent*) const {
    // One selected row, always the current one: modifiers neither add nor remove rows (the
    // list frame keeps its own multiple selection).
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void DataGrid::UpdateRow(int row) {
    if (row >= 0)
        viewport()->update(0, rowViewportPosition(row), viewport()->width(), fixedRowHeight);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    // Without a previous cell the row is -1, which UpdateRow skips.
    UpdateRow(previous.row());
    if (!current.isValid())
        return;
    UpdateRow(current.row());
    lastColumn = current.column();
    const DataSetPtr dataSet = GetDataSet();
    // Moves the data set only when the view led the way and the record really differs. The guard
    // makes FollowDataSet return at once when the data set announces this move.
    if (!following && dataSet && dataSet->RecNo() != current.row() + 1) {
        QScopedValueRollback guard(following, true);
        dataSet->SetRecNo(current.row() + 1);
    }
    // Sent after the data set has moved, so a receiver that reads the current record gets the new
    // one.
    emit currentRowChanged(current.row() + 1);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // Receivers of keyPressed go first: one that accepts the event keeps the key from the grid.
    // Starting from ignored makes an acceptance stand out.
    event->ignore();
    emit keyPressed(event);
    if (event->isAccepted())
        return;
    QAbstractItemView::keyPressEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.x() < indicatorWidth) {
        IndicatorPressed(rowAt(at.y()), event);
        return;
    }
    // The base class handles the press first, so selection and current cell have been updated when
    // rowPressed goes out.
    QAbstractItemView::mousePressEvent(event);
    const QModelIndex index = indexAt(at);
    if (index.isValid())
        emit rowPressed(index.row() + 1, index.column(), event->button(), event->modifiers());
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.x() < indicatorWidth) {
        const int row = rowAt(at.y());
        if (row >= 0)
            emit recordDoubleClicked(row + 1);
        return;
    }
    QAbstractItemView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(at);
    if (index.isValid())
        emit recordDoubleClicked(index.row() + 1);
}

void DataGrid::IndicatorPressed(int row, const QMouseEvent* event) {
    if (row < 0)
        return;
    const auto command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // The left button selects the row at the column shown first; any other makes the row
    // current if it is not.
    if (event->button() == Qt::LeftButton) {
        const int shown = titles->logicalIndexAt(0);
        selectionModel()->setCurrentIndex(
            gridModel->index(row, shown >= 0 ? shown : FirstVisibleColumn()), command);
    } else if (currentIndex().row() != row) {
        selectionModel()->setCurrentIndex(gridModel->index(row, FirstVisibleColumn()), command);
    }
    // Column -1 tells receivers that the indicator was pressed and not a cell.
    emit rowPressed(row + 1, -1, event->button(), event->modifiers());
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    // The scroll range must match the new height before the row is brought into view, because a
    // scroll bar cuts values to its range.
    updateGeometries();
    KeepCurrentRowInView(event);
}

// A grid made lower (a second footer line, a smaller window) keeps the current row in view
// when it was: it would otherwise end cut off at the bottom. A row scrolled away stays away.
void DataGrid::KeepCurrentRowInView(const QResizeEvent* event) {
    const int row = currentIndex().row();
    const int lower = event->oldSize().height() - event->size().height();
    // The first resize carries an old size of -1 and is skipped, as is a grid that did not become
    // lower.
    if (row < 0 || event->oldSize().height() < 0 || lower <= 0)
        return;
    const int first = FirstShownRow();
    const int fullBefore =
        std::max(1, (viewport()->height() + lower) / std::max(fixedRowHeight, 1));
    const int full = FullRowsInView();
    // With height 18, going from 180 to 144 pixels leaves 8 of 10 full rows. If row 0 was first
    // and row 9 current, the grid scrolls to 9 - 8 + 1 = 2 and row 9 is the last full one.
    if (row >= first && row < first + fullBefore && row >= first + full)
        verticalScrollBar()->setValue(row - full + 1);
}

void DataGrid::updateGeometries() {
    // Setting the margins resizes the viewport, which comes back here through resizeEvent; the
    // flag ends that loop.
    if (layingOut)
        return;
    QScopedValueRollback guard(layingOut, true);
    const int height =
        std::clamp(titles->sizeHint().height(), titles->minimumHeight(), titles->maximumHeight());
    setViewportMargins(0, height, 0, 0);
    // The headers are placed inside the margin just reserved, so the margin has to be set first.
    PlaceHeaders();
    UpdateScrollRanges();
    QAbstractItemView::updateGeometries();
}

void DataGrid::PlaceHeaders() {
    const QRect area = viewport()->geometry();
    const int height = area.top() - frameWidth();
    corner->setGeometry(area.left(), frameWidth(), indicatorWidth, height);
    titles->setGeometry(area.left() + indicatorWidth, frameWidth(),
                        std::max(area.width() - indicatorWidth, 0), height);
    // Only the full header scrolls. The frozen one lies on top of its left part without an offset,
    // so frozen titles stay in place while the others slide beneath.
    titles->setOffset(horizontalScrollBar()->value());
    const int frozen = FrozenWidth();
    frozenTitles->setVisible(frozen > 0);
    if (frozen > 0) {
        frozenTitles->setGeometry(area.left() + indicatorWidth, frameWidth(), frozen, height);
        frozenTitles->raise();
    }
}

void DataGrid::UpdateScrollRanges() {
    const int rows = gridModel->rowCount();
    const int length = titles->length();
    QSize size = viewport()->size();
    const QSize most = maximumViewportSize();
    // Without scroll bars everything fits: then they are not needed.
    if (most.width() >= length + indicatorWidth &&
        qint64(most.height()) >= qint64(rows) * fixedRowHeight)
        size = most;
    const int area = std::max(size.width() - indicatorWidth, 0);
    int columnsInView = 0;
    // Counts the whole columns that fit when scrolled fully to the right. With 5 of them in 600
    // pixels, one sideways step is 600 / 6 = 100 pixels.
    for (int c = ColumnCount() - 1, width = 0; c >= 0; --c) {
        if (isColumnHidden(c))
            continue;
        width += columnWidth(c);
        if (width > area)
            break;
        ++columnsInView;
    }
    QScrollBar* sideways = horizontalScrollBar();
    sideways->setPageStep(area);
    sideways->setRange(0, std::max(length - area, 0));
    sideways->setSingleStep(std::max(area / (std::max(columnsInView, 1) + 1), 2));

    const int rowsInView = std::min(rows, std::max(1, size.height() / fixedRowHeight));
    QScrollBar* vertical = verticalScrollBar();
    // The last position still fills the page: 100 rows with 10 in view scroll from 0 to 90.
    vertical->setRange(0, std::max(rows - rowsInView, 0));
    vertical->setPageStep(std::max(rowsInView, 1));
    vertical->setSingleStep(1);
}

void DataGrid::scrollContentsBy(int dx, int) {
    if (dx != 0)
        titles->setOffset(horizontalScrollBar()->value());
    // Everything is repainted instead of shifting the old picture, because the indicator and the
    // frozen columns must not move with the rest.
    viewport()->update();
}

void DataGrid::SectionResized(int column, int newSize) {
    DataGridColumn* c = Column(column);
    // Keeps only sizes the user dragged. Those set by ApplyColumns or during a header rebuild are
    // skipped, and so is the zero size a header reports for a hidden section.
    if (applying || !c || isColumnHidden(column))
        return;
    c->SetWidth(newSize);
}

void DataGrid::ColumnChanged(DataGridColumn::Aspect aspect) {
    if (aspect == DataGridColumn::Aspect::Layout)
        ApplyColumns();
}

void DataGrid::StructureChanged() {
    applying = false;
    ApplyColumns();
}

void DataGrid::ModelReset() {
    StructureChanged();
    // Between BeginUpdate and EndUpdate the cursor and automatic widths wait. Afterwards the
    // cursor moves first, since that may scroll and FitAutoWidths measures the rows in view.
    if (Updating())
        return;
    FollowDataSet();
    FitAutoWidths();
}

void DataGrid::FollowDataSet() {
    const DataSetPtr dataSet = GetDataSet();
    if (Updating() || following || !dataSet)
        return;
    const int position = dataSet->RecNo() - 1;
    // An empty list, or a record number outside the model's rows, leaves the cursor where it is.
    if (position < 0 || position >= gridModel->rowCount())
        return;
    // Staying in the column last used keeps the sideways place when the data set moves the cursor;
    // if that column is gone, the first visible one serves.
    const int column = Column(lastColumn) ? lastColumn : FirstVisibleColumn();
    const QModelIndex target = gridModel->index(position, column);
    if (target == currentIndex())
        return;
    QScopedValueRollback guard(following, true);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
}

void DataGrid::ApplyColumns() {
    {
        // The guard keeps these resizes from being written back as user widths. It ends with the
        // block, before the layout is worked out.
        QScopedValueRollback guard(applying, true);
        for (int c = 0; c < ColumnCount(); ++c) {
            const DataGridColumn* column = Column(c);
            titles->setSectionHidden(c, !column->Visible());
            titles->resizeSection(c, column->Width());
            // The frozen header holds the same sections and hides those that are not frozen, so
            // column numbers agree between the two headers.
            frozenTitles->setSectionHidden(c, !IsColumnFrozen(c));
            frozenTitles->resizeSection(c, column->Width());
        }
    }
    // The scroll ranges follow the columns now: the cursor may be moved into view next.
    updateGeometries();
    viewport()->update();
}

void DataGrid::FitAutoWidths() {
    const DataSetPtr dataSet = GetDataSet();
    const int rows = gridModel->rowCount();
    const int first = std::min(FirstShownRow(), std::max(rows - 1, 0));
    // rowAt answers -1 when the list ends above the viewport's bottom. With 5 rows and room for
    // 10, `last` becomes 4; with no rows it is -1, the text loop does not run and the title alone
    // sets the width.
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = std::min(rows - 1, first + viewport()->height() / std::max(fixedRowHeight, 1));
    const QFontMetrics titleMetrics(titles->font());
    const int titlePadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles) +
                             style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, titles);
    for (int c = 0; c < ColumnCount(); ++c) {
        DataGridColumn* column = Column(c);
        if (!column->AutoWidth() || !column->Visible())
            continue;
        int width = titleMetrics.horizontalAdvance(column->Title()) + titlePadding;
        // Counts positions in the current order, while DisplayText is given the physical row,
        // hence the step through RowAt. Longer texts outside the view do not widen the column.
        for (int r = first; dataSet && r <= last; ++r)
            width = std::max(
                width, fontMetrics().horizontalAdvance(DisplayText(c, dataSet->RowAt(r))) + 5);
        column->SetWidth(width);
    }
}

void DataGrid::paintEvent(QPaintEvent* event) {
    // The grid is drawn on the viewport in one call, with one base style for all cells and limited
    // to the area that needs repainting.
    QPainter painter(viewport());
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    PaintDataGrid(painter, *this, base, event->rect());
}
