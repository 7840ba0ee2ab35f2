/*
 * Shows a data set as a read-only table with frozen columns at the left and keeps the current row
 * and the data set's record in step. The grid and an overlay for the frozen columns share one
 * model and one selection. Column settings go through ApplyColumns to both views, and the user's
 * resizing comes back through SectionResized; the applying flag keeps the first path from
 * triggering the second. The following flag likewise breaks the loop between selection and data
 * set. View rows count from 0, record numbers and the row signals from 1.
 */
#include "platform/toolkit/DataGrid.h"

#include "platform/toolkit/DataGridDelegate.h"
#include "platform/toolkit/DataGridHeader.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int rowHeightAt96 = 18;
constexpr int indicatorWidthAt96 = 12;

// Fractions are cut off: 18 pixels become 27 at 144 dpi, and 22 (from 22.5) at 120 dpi. A
// resolution of zero or less leaves the size unscaled.
int ScaleTo(int pixelsAt96, qreal logicalDpi) {
    if (logicalDpi <= 0)
        return pixelsAt96;
    return static_cast<int>(pixelsAt96 * logicalDpi / 96.0);
}
} // namespace

int DataGridRowHeight(qreal logicalDpi) {
    return ScaleTo(rowHeightAt96, logicalDpi);
}

// The overlay that shows the frozen columns: same model, same selection, no scroll bars of
// its own; its rows scroll with the grid's.
class DataGridFrozenView : public QTableView {
public:
    explicit DataGridFrozenView(DataGrid* grid) : QTableView(grid), grid(grid) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QTableView::mousePressEvent(event);
        // The overlay takes no focus itself; passing it to the grid sends the following keys
        // through the grid's keyPressEvent.
        grid->setFocus(Qt::MouseFocusReason);
        grid->CellPressed(indexAt(event->position().toPoint()), event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTableView::mouseDoubleClickEvent(event);
        grid->CellDoubleClicked(indexAt(event->position().toPoint()));
    }
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // Uses the grid's rule, so a press in either part selects in the same way.
        return grid->selectionCommand(index, event);
    }
    void keyboardSearch(const QString&) override {}
    // The owner's popup menu hangs on the grid's viewport, which this overlay covers.
    void contextMenuEvent(QContextMenuEvent* event) override {
        QWidget* target = grid->viewport();
        // The position is converted to the grid viewport's coordinates, since the overlay has a
        // different origin. Acceptance is copied back, so an unhandled event goes on as usual.
        QContextMenuEvent forwarded(event->reason(), target->mapFromGlobal(event->globalPos()),
                                    event->globalPos(), event->modifiers());
        QCoreApplication::sendEvent(target, &forwarded);
        event->setAccepted(forwarded.isAccepted());
    }

private:
    DataGrid* grid;
};

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), gridModel(new DataGridModel(this)),
      titles(new DataGridHeader(Qt::Horizontal, this)),
      indicator(new DataGridHeader(Qt::Vertical, this)), frozen(new DataGridFrozenView(this)),
      fixedRowHeight(DataGridRowHeight(logicalDpiY())) {
    SetUpViews();
    ConnectSignals();
}

DataGrid::~DataGrid() {
    // The children outlive this part of the object; none may call back into it.
    for (QObject* sender : std::initializer_list<QObject*>{
             gridModel, selectionModel(), titles, indicator, frozen->horizontalHeader(),
             frozen->verticalScrollBar(), verticalScrollBar(), GetDataSet().get()})
        if (sender)
            disconnect(sender, nullptr, this, nullptr);
}

void DataGrid::SetUpViews() {
    setHorizontalHeader(titles);
    setVerticalHeader(indicator);
    // setModel gives the view a new selection model, so sharing it with the overlay below and
    // connecting to it in ConnectSignals must come later.
    setModel(gridModel);
    setItemDelegate(new DataGridDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    SetUpRows(this);
    indicator->setFixedWidth(ScaleTo(indicatorWidthAt96, logicalDpiX()));

    frozen->setObjectName(QStringLiteral("FrozenColumns"));
    auto* frozenTitles = new DataGridHeader(Qt::Horizontal, frozen);
    frozen->setHorizontalHeader(frozenTitles);
    frozen->setModel(gridModel);
    // setModel gave the overlay a selection model of its own. Qt does not delete it when another
    // is set, so that is done here.
    QItemSelectionModel* own = frozen->selectionModel();
    frozen->setSelectionModel(selectionModel());
    delete own;
    frozen->setItemDelegate(new DataGridDelegate(frozen));
    frozen->setEditTriggers(NoEditTriggers);
    frozen->setSelectionBehavior(SelectRows);
    frozen->setSelectionMode(SingleSelection);
    frozen->setFocusPolicy(Qt::NoFocus);
    frozen->setFrameShape(QFrame::NoFrame);
    frozen->setWordWrap(false);
    frozen->verticalHeader()->hide();
    frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetUpRows(frozen);
    // Puts the grid's viewport beneath the overlay, which then covers the scrolling cells.
    viewport()->stackUnder(frozen);
    frozen->hide();
}

void DataGrid::SetUpRows(QTableView* view) const {
    QHeaderView* rows = view->verticalHeader();
    // Lowers the header's minimum where it exceeds the fixed height and never raises it: a minimum
    // of 24 with a height of 18 becomes 18, while 15 stays 15.
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), fixedRowHeight));
    rows->setDefaultSectionSize(fixedRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
}

void DataGrid::ConnectSignals() {
    // Both title rows report to the same handlers. The views share the model, so a column number
    // means the same column in either.
    for (QHeaderView* header : {static_cast<QHeaderView*>(titles), frozen->horizontalHeader()}) {
        connect(header, &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
        connect(header, &QHeaderView::sectionResized, this,
                [this](int column, int, int newSize) { SectionResized(column, newSize); });
    }
    connect(titles, &QHeaderView::geometriesChanged, this, &DataGrid::UpdateFrozenGeometry);
    connect(indicator, &DataGridHeader::sectionPressedWith, this, &DataGrid::IndicatorPressed);
    connect(indicator, &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit recordDoubleClicked(section + 1); });
    // The two scroll bars drive each other; the loop ends because setting an unchanged value emits
    // nothing.
    connect(frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DataGrid::ViewCurrentChanged);
    // While the headers rebuild their sections, the sizes they report are not the user's.
    for (auto changing : {&QAbstractItemModel::columnsAboutToBeInserted,
                          &QAbstractItemModel::columnsAboutToBeRemoved})
        connect(gridModel, changing, this, [this] { applying = true; });
    // These signals end the rebuild: StructureChanged clears the flag set above. After a reset,
    // ModelReset does so through the same method.
    for (auto changed : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(gridModel, changed, this, &DataGrid::StructureChanged);
    connect(gridModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { applying = true; });
    connect(gridModel, &QAbstractItemModel::modelReset, this, &DataGrid::ModelReset);
    connect(gridModel, &DataGridModel::columnChanged, this,
            [this](int, DataGridColumn::Aspect aspect) { ColumnChanged(aspect); });
}

void DataGrid::SetDataSet(DataSetPtr dataSet) {
    if (dataSet == gridModel->GetDataSet())
        return;
    // A data set that is no longer shown must not move the selection.
    if (const DataSetPtr old = gridModel->GetDataSet())
        disconnect(old.get(), nullptr, this, nullptr);
    // Connected before the call below, which moves the pointer out of dataSet.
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

// Counts visible columns, not indexes. With two frozen columns and column 1 hidden, columns 0 and
// 2 are frozen; column 3 has two visible columns before it and scrolls.
bool DataGrid::IsColumnFrozen(int column) const {
    const DataGridColumn* c = Column(column);
    if (!c || !c->Visible())
        return false;
    int visibleBefore = 0;
    for (int i = 0; i < column; ++i)
        visibleBefore += Column(i)->Visible() ? 1 : 0;
    return visibleBefore < frozenCols;
}

void DataGrid::SetTitleButtons(bool on) {
    titles->SetTitleButtons(on);
    // The cast holds because SetUpViews gives the overlay a DataGridHeader.
    static_cast<DataGridHeader*>(frozen->horizontalHeader())->SetTitleButtons(on);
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

void DataGrid::BeginUpdate() {
    if (updateCount++ == 0)
        setUpdatesEnabled(false);
}

// Calls nest: after two BeginUpdate calls the first EndUpdate just lowers the count, and the
// second reloads. An extra EndUpdate does nothing. The reload comes before painting is turned on
// again, so the old rows are not drawn in between.
void DataGrid::EndUpdate() {
    if (updateCount == 0 || --updateCount > 0)
        return;
    gridModel->Reload();
    setUpdatesEnabled(true);
}

// The cells, the overlay and the indicator are separate viewports, and updating one does not
// repaint the others.
void DataGrid::Repaint() {
    viewport()->update();
    frozen->viewport()->update();
    indicator->viewport()->update();
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (IsColumnFrozen(index.column())) {
        // A frozen cell is always in view sideways: scroll the rows only.
        const int sideways = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    QTableView::scrollTo(index, hint);
    // The base class knows nothing of the overlay and may leave the cell under it. With 100 pixels
    // frozen and the cell starting at 60, 40 are covered, so the bar moves back by 40. This counts
    // in pixels and relies on ScrollPerPixel.
    const int covered = FrozenWidth() - columnViewportPosition(index.column());
    if (index.isValid() && covered > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

// Typing would search the whole model for a prefix; a read-only list has its find command.
void DataGrid::keyboardSearch(const QString&) {}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // Key events arrive accepted. Clearing that first lets a listener claim the key by accepting
    // the event; otherwise the table handles it.
    event->ignore();
    emit keyPressed(event);
    if (event->isAccepted())
        return;
    QTableView::keyPressEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
    // The base class moves the current cell first, so listeners to rowPressed find the new row
    // current.
    QTableView::mousePressEvent(event);
    CellPressed(indexAt(event->position().toPoint()), event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    CellDoubleClicked(indexAt(event->position().toPoint()));
}

void DataGrid::CellPressed(const QModelIndex& index, const QMouseEvent* event) {
    // A press on the empty area below the rows or beside the columns reports nothing.
    if (index.isValid())
        emit rowPressed(index.row() + 1, index.column(), event->button(), event->modifiers());
}

void DataGrid::CellDoubleClicked(const QModelIndex& index) {
    if (index.isValid())
        emit recordDoubleClicked(index.row() + 1);
}

void DataGrid::IndicatorPressed(int section, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers) {
    // The header selects the row on the left button only; any press makes it current here.
    if (currentIndex().row() != section)
        selectionModel()->setCurrentIndex(gridModel->index(section, FirstVisibleColumn()),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    // Column -1 tells listeners that the press was on the indicator, not on a cell.
    emit rowPressed(section + 1, -1, button, modifiers);
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    UpdateFrozenGeometry();
}

// Qt calls this when the layout of headers and scroll bars is recalculated, which can change the
// overlay's place without a resize.
void DataGrid::updateGeometries() {
    QTableView::updateGeometries();
    UpdateFrozenGeometry();
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex& index,
                                                               const QEvent*) const {
    // One selected row, always the current one: modifiers neither add nor remove rows (the
    // list frame keeps its own multiple selection).
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void DataGrid::SectionResized(int column, int newSize) {
    DataGridColumn* c = Column(column);
    // Sizes set by ApplyColumns or reported during a rebuild are not the user's and must not be
    // stored. A hidden column has size 0, which would replace its real width.
    if (applying || !c || isColumnHidden(column))
        return;
    c->SetWidth(newSize);
}

void DataGrid::ColumnChanged(DataGridColumn::Aspect aspect) {
    // All columns are applied again, because hiding one can change which others are frozen: with
    // two frozen columns, hiding the first freezes the third.
    if (aspect == DataGridColumn::Aspect::Layout)
        ApplyColumns();
}

void DataGrid::StructureChanged() {
    // Must be cleared before ApplyColumns, whose guard restores the value it found. Left at true,
    // the flag would stay set and later resizing by the user would be ignored.
    applying = false;
    ApplyColumns();
}

// A reset drops the view's current cell, so the position is taken from the data set again. While
// Updating() holds, just the column layout is restored.
void DataGrid::ModelReset() {
    StructureChanged();
    if (Updating())
        return;
    FollowDataSet();
    FitAutoWidths();
}

void DataGrid::ViewCurrentChanged(const QModelIndex& current) {
    // The current cell becomes invalid when the model is reset or emptied; that must not move the
    // data set.
    if (!current.isValid())
        return;
    lastColumn = current.column();
    const DataSetPtr dataSet = GetDataSet();
    // Moves the data set only if it stands on another record. The guard makes FollowDataSet ignore
    // the change signal that this move may send back.
    if (!following && dataSet && dataSet->RecNo() != current.row() + 1) {
        QScopedValueRollback guard(following, true);
        dataSet->SetRecNo(current.row() + 1);
    }
    indicator->viewport()->update();
    emit currentRowChanged(current.row() + 1);
}

void DataGrid::FollowDataSet() {
    const DataSetPtr dataSet = GetDataSet();
    if (Updating() || following || !dataSet)
        return;
    const int position = dataSet->RecNo() - 1;
    // A record number outside the loaded rows leaves the selection as it is. RecNo 5 means view
    // row 4, and RecNo 0 gives -1 and stops here.
    if (position < 0 || position >= gridModel->rowCount())
        return;
    // Stays in the column last used, if it still exists, so that moving between records does not
    // jump sideways.
    const int column = Column(lastColumn) ? lastColumn : FirstVisibleColumn();
    const QModelIndex target = gridModel->index(position, column);
    if (target == currentIndex())
        return;
    // Keeps ViewCurrentChanged from writing the position back to the data set.
    QScopedValueRollback guard(following, true);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
}

void DataGrid::ApplyColumns() {
    // Setting widths makes the headers emit sectionResized; the guard keeps SectionResized from
    // storing those sizes in the columns.
    QScopedValueRollback guard(applying, true);
    for (int c = 0; c < ColumnCount(); ++c) {
        const DataGridColumn* column = Column(c);
        setColumnHidden(c, !column->Visible());
        setColumnWidth(c, column->Width());
        // The overlay holds all the model's columns and hides those that are not frozen, so column
        // indexes agree between the views.
        frozen->setColumnHidden(c, !IsColumnFrozen(c));
        frozen->setColumnWidth(c, column->Width());
    }
    UpdateFrozenGeometry();
}

int DataGrid::FrozenWidth() const {
    int width = 0;
    for (int c = 0; c < ColumnCount(); ++c) {
        if (IsColumnFrozen(c))
            width += columnWidth(c);
    }
    return width;
}

void DataGrid::UpdateFrozenGeometry() {
    const int width = FrozenWidth();
    frozen->setVisible(width > 0);
    if (width == 0)
        return;
    // Equal title heights keep the overlay's rows level with the grid's.
    frozen->horizontalHeader()->setFixedHeight(titles->height());
    // Starts right of the indicator, inside the frame, and covers titles and rows. With an
    // indicator of 12, a frame of 1, titles of 20 and a viewport of 200, it lies at (13, 1) and is
    // 220 high.
    frozen->setGeometry(indicator->width() + frameWidth(), frameWidth(), width,
                        viewport()->height() + titles->height());
}

int DataGrid::FirstVisibleColumn() const {
    for (int c = 0; c < ColumnCount(); ++c) {
        if (Column(c)->Visible())
            return c;
    }
    // With no visible column the answer is 0, which callers use as a column index without a
    // further check.
    return 0;
}

// Fits each visible automatic column to its title and to the texts of the rows in view. Rows
// outside the view are not measured, so the cost does not grow with the data set.
void DataGrid::FitAutoWidths() {
    const DataSetPtr dataSet = GetDataSet();
    const int rows = gridModel->rowCount();
    int first = std::max(rowAt(0), 0);
    // rowAt gives -1 when the rows end above the bottom edge; the last row is then estimated.
    // Three rows in a 200 pixel viewport with 18 pixel rows give min(2, 0 + 11) = 2. No rows give
    // -1, so just the titles count.
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = std::min(rows - 1, first + viewport()->height() / std::max(fixedRowHeight, 1));
    const QFontMetrics titleMetrics(titles->font());
    // Leaves room for the margins on both sides and for the sort mark.
    const int titlePadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles) +
                             style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, titles);
    for (int c = 0; c < ColumnCount(); ++c) {
        DataGridColumn* column = Column(c);
        if (!column->AutoWidth() || !column->Visible())
            continue;
        int width = titleMetrics.horizontalAdvance(column->Title()) + titlePadding;
        for (int r = first; dataSet && r <= last; ++r)
            width = std::max(
                width, fontMetrics().horizontalAdvance(DisplayText(c, dataSet->RowAt(r))) + 5);
        // The widest candidate wins: a title needing 80 pixels and a longest text of 90 give 95,
        // as texts get 5 extra.
        column->SetWidth(width);
    }
}
