#pragma once

#include "platform/toolkit/DataGridModel.h"

#include <QAbstractItemView>

class DataGridHeader;
class QHeaderView;

// Row height for a screen's logical pixels per inch: 18 pixels at 96, scaled and truncated.
int DataGridRowHeight(qreal logicalDpi);

// A read-only grid over a data set. Rows are read on demand from the data set's current order,
// and every row has the same height, so a million rows cost what a thousand do: nothing is kept
// per row. The grid's current row and the data set's cursor follow each other; a change of
// filter or sort redraws from the new order.
//
// The owner declares the columns (AddColumn, then the column's setters), colours cells through
// the cell-params hook and reacts to the signals; the grid draws the current-row marker in its
// indicator column at the left, keeps the leftmost FrozenCols() visible columns in view while
// scrolling sideways, and shows each column's sort marker. The vertical scroll bar counts rows.
class DataGrid : public QAbstractItemView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void SetDataSet(DataSetPtr dataSet);
    DataSetPtr GetDataSet() const;
    DataGridModel* GridModel() const { return gridModel; }

    DataGridColumn* AddColumn(const QString& fieldName);
    void RemoveColumn(int column);
    DataGridColumn* Column(int column) const;
    DataGridColumn* FindColumn(const QString& fieldName) const; // without regard to case
    int ColumnCount() const;

    // The leftmost count visible columns stay in view; negative counts as 0.
    void SetFrozenCols(int count);
    int FrozenCols() const { return frozenCols; }
    bool IsColumnFrozen(int column) const;

    // Titles look and act like buttons. Presses on a title are signalled either way.
    void SetTitleButtons(bool on);
    bool TitleButtons() const;

    // Called for every painted cell with the grid's colours; it may change them and the box
    // state of check-box columns. It must not move the data set's cursor.
    void SetCellParamsHook(DataGridCellHook hook);
    // The text a column shows for a physical row (codes already turned into their texts).
    QString DisplayText(int column, int row) const;
    int CurrentColumn() const; // the focused grid column, -1 when none
    int RowHeight() const { return fixedRowHeight; }
    int IndicatorWidth() const { return indicatorWidth; }
    int FrozenWidth() const; // of the frozen columns together

    // Counted. While suspended the grid does not repaint or follow the cursor; the last
    // EndUpdate rereads the data set (rows may have been loaded) and shows its current row.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount > 0; }
    // Repaints every cell, e.g. after the owner's own row selection changed.
    void Repaint();

    // The title row: its sections are the columns' widths and hidden states.
    QHeaderView* horizontalHeader() const;
    // Where things are in the viewport, as the user sees them: frozen columns stay at the
    // left of the scrolled ones, which start right of the indicator column.
    int columnViewportPosition(int column) const;
    int columnWidth(int column) const;
    bool isColumnHidden(int column) const;
    int columnAt(int x) const; // -1 outside every column (the indicator included)
    int rowViewportPosition(int row) const;
    int rowAt(int y) const;    // -1 below the last row
    int FirstShownRow() const; // the row at the top of the viewport

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString& search) override;
    int sizeHintForColumn(int column) const override;

signals:
    void recordDoubleClicked(int recNo);
    // Before the grid's own handling; a receiver that accepts the event stops it there.
    void keyPressed(QKeyEvent* event);
    void titleClicked(int column);
    void currentRowChanged(int recNo);
    // After the press made the row current. Column -1 is the indicator column.
    void rowPressed(int recNo, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpHeaders();
    void ConnectSignals();
    void IndicatorPressed(int row, const QMouseEvent* event);
    void SectionResized(int column, int newSize);
    void ColumnChanged(DataGridColumn::Aspect aspect);
    void StructureChanged();
    void ModelReset();
    void FollowDataSet();
    void ApplyColumns();
    void PlaceHeaders();
    void UpdateScrollRanges();
    void UpdateRow(int row);
    int ScrolledLeft() const; // where scrolled columns start in the viewport
    int FullRowsInView() const;
    void KeepCurrentRowInView(const QResizeEvent* event);
    int LastColumn() const;
    int FirstVisibleColumn() const;
    int NextVisibleColumn(int column, int step) const; // -1 when none
    void FitAutoWidths();

    DataGridModel* gridModel;
    DataGridHeader* titles;
    DataGridHeader* frozenTitles;
    QWidget* corner;
    int frozenCols = 0;
    int fixedRowHeight;
    int indicatorWidth;
    int updateCount = 0;
    int lastColumn = -1;
    bool following = false; // the grid is moving to the data set's row, or the other way
    bool applying = false;  // the columns' settings are being written into the titles
    bool layingOut = false; // the headers and scroll bars are being placed
};
