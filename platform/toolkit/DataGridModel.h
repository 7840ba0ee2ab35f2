#pragma once

#include "platform/toolkit/DataGridColumn.h"
#include "platform/toolkit/DataSet.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>
#include <memory>
#include <vector>

// The cell being painted, as the cell-params hook sees it.
struct DataGridCell {
    int column = -1;       // grid column
    int position = -1;     // 0-based position in the data set's current order (RecNo - 1)
    int row = -1;          // physical row of the data set, to read the row's fields
    bool selected = false; // the grid paints the cell as selected (the current row)
};

// What the hook may change; it comes in with the grid's defaults.
struct DataGridCellParams {
    QColor background;
    QColor foreground;
    Qt::CheckState checkState = Qt::Unchecked; // check-box columns only
    bool checkEnabled = true;
};

using DataGridCellHook = std::function<void(const DataGridCell&, DataGridCellParams&)>;

// Shows a data set through its current order without copying rows: row r of the model is
// the data set's RowAt(r). Owns the grid's columns; model column c is grid column c.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { SortMarkerRole = Qt::UserRole + 1, CheckEnabledRole };

    explicit DataGridModel(QObject* parent = nullptr);
    ~DataGridModel() override;

    void SetDataSet(DataSetPtr dataSet);
    DataSetPtr GetDataSet() const { return dataSet; }
    // The data set's rows or fields changed without a signal (a reload into the same object).
    void Reload();

    DataGridColumn* AddColumn(const QString& fieldName);
    void RemoveColumn(int column);
    void MoveColumn(int from, int to);
    DataGridColumn* Column(int column) const;
    int IndexOf(const DataGridColumn* column) const;
    DataGridColumn* FindColumn(const QString& fieldName) const; // without regard to case

    void SetCellParamsHook(DataGridCellHook hook);
    // The column's text for a physical row: code list text or the field's display text.
    QString DisplayText(int column, int row) const;
    Qt::Alignment CellAlignment(int column) const;
    // Colours and box state of a cell, defaults first, then the hook.
    DataGridCellParams CellParams(const QModelIndex& index, bool selected,
                                  const DataGridCellParams& defaults) const;
    int PhysicalRow(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void columnChanged(int column, DataGridColumn::Aspect aspect);
    void columnsRearranged(); // a column was added, removed or moved

private:
    friend class DataGridColumn;
    void ColumnChanged(DataGridColumn* column, DataGridColumn::Aspect aspect);
    void BindField(DataGridColumn* column) const;
    void BindFields() const;
    bool IsNumeric(int field) const;
    Qt::CheckState FieldCheckState(int row, int field) const;

    DataSetPtr dataSet;
    std::vector<std::unique_ptr<DataGridColumn>> columns;
    DataGridCellHook hook;
};
