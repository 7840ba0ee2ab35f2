#pragma once

#include "platform/toolkit/DataGridModel.h"

#include <QTableView>

class DataGridHeader;
class DataGridFrozenView;

// Row height for a screen's logical pixels per inch: 18 pixels at 96, scaled and truncated.
int DataGridRowHeight(qreal logicalDpi);

// A read-only grid over a data set. Rows are read on demand from the data set's current order,
// so a million rows cost what a thousand do. The grid's current row and the data set's cursor
// follow each other; a change of filter or sort redraws from the new order.
//
// The owner declares the columns (AddColumn, then the column's setters), colours cells through
// the cell-params hook and reacts to the signals; the grid draws the current-row marker in its
// indicator column, keeps the leftmost FrozenCols() visible columns in view while scrolling
// sideways, and shows each column's sort marker.
class DataGrid : public QTableView {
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

    // Counted. While suspended the grid does not repaint or follow the cursor; the last
    // EndUpdate rereads the data set (rows may have been loaded) and shows its current row.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount > 0; }
    // Repaints every cell, e.g. after the owner's own row selection changed.
    void Repaint();

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString& search) override;

signals:
    void recordDoubleClicked(int recNo);
    // Before the grid's own handling; a receiver that accepts the event stops it there.
    void keyPressed(QKeyEvent* event);
    void titleClicked(int column);
    void currentRowChanged(int recNo);
    // After the press made the row current. Column -1 is the indicator column.
    void rowPressed(int recNo, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    friend class DataGridFrozenView;
    void SetUpViews();
    void SetUpRows(QTableView* view) const;
    void ConnectSignals();
    void CellPressed(const QModelIndex& index, const QMouseEvent* event);
    void CellDoubleClicked(const QModelIndex& index);
    void IndicatorPressed(int section, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void SectionResized(int column, int newSize);
    void ColumnChanged(DataGridColumn::Aspect aspect);
    void StructureChanged();
    void ModelReset();
    void ViewCurrentChanged(const QModelIndex& current);
    void FollowDataSet();
    void ApplyColumns();
    void UpdateFrozenGeometry();
    int FrozenWidth() const;
    int FirstVisibleColumn() const;
    void FitAutoWidths();

    DataGridModel* gridModel;
    DataGridHeader* titles;
    DataGridHeader* indicator;
    DataGridFrozenView* frozen;
    int frozenCols = 0;
    int fixedRowHeight;
    int updateCount = 0;
    int lastColumn = -1;
    bool following = false; // the grid is moving to the data set's row, or the other way
    bool applying = false;  // the columns' settings are being written into the views
};
