/*
 * Presents a data set as a table model and owns the grid's columns. Two row numbers are in play:
 * an index holds the position in the current order, and PhysicalRow turns it into the data set's
 * own row, which the field reads need. Columns cache their field index, so it is bound again
 * whenever the data set, its order or a column's field name changes. Views learn of changes
 * through resets and change signals, while text and colours are worked out afresh on each request.
 */
#include "platform/toolkit/DataGridModel.h"

#include <QGuiApplication>
#include <QPalette>

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

DataGridModel::~DataGridModel() = default;

void DataGridModel::SetDataSet(DataSetPtr value) {
    // The same object with new contents is not noticed here; Reload is the call for that.
    if (value == dataSet)
        return;
    beginResetModel();
    // A data set that lives on elsewhere would otherwise keep resetting this model.
    if (dataSet)
        disconnect(dataSet.get(), nullptr, this, nullptr);
    dataSet = std::move(value);
    if (dataSet)
        connect(dataSet.get(), &DataSet::orderChanged, this, &DataGridModel::Reload);
    // Bound inside the reset, because views read cells again as soon as it ends and must not meet
    // field indexes of the old data set.
    BindFields();
    endResetModel();
}

// Also runs on each orderChanged. A reset makes views drop their current index and selection, so
// these have to be set again afterwards.
void DataGridModel::Reload() {
    beginResetModel();
    BindFields();
    endResetModel();
}

DataGridColumn* DataGridModel::AddColumn(const QString& fieldName) {
    const int at = static_cast<int>(columns.size());
    beginInsertColumns({}, at, at);
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not. The column stays at the same address when others are added or moved, so the returned
    // pointer holds until the column is removed.
    columns.push_back(std::unique_ptr<DataGridColumn>(new DataGridColumn(this, fieldName)));
    BindField(columns.back().get());
    endInsertColumns();
    return columns.back().get();
}

void DataGridModel::RemoveColumn(int column) {
    if (!Column(column))
        return;
    beginRemoveColumns({}, column, column);
    // Destroys the column; pointers to it held by callers end here.
    columns.erase(columns.begin() + column);
    endRemoveColumns();
}

void DataGridModel::MoveColumn(int from, int to) {
    const int count = columnCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // Headers keep stale section sizes after a column move; a reset rebuilds them, and
    // columns move only while a list sets up its layout.
    beginResetModel();
    auto moved = std::move(columns[from]);
    columns.erase(columns.begin() + from);
    // The target counts after the removal, so it is the final position: moving 0 to 2 in A B C D
    // leaves B C D, then gives B C A D.
    columns.insert(columns.begin() + to, std::move(moved));
    endResetModel();
}

DataGridColumn* DataGridModel::Column(int column) const {
    if (column < 0 || column >= columnCount())
        return nullptr;
    return columns[column].get();
}

int DataGridModel::IndexOf(const DataGridColumn* column) const {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].get() == column)
            return static_cast<int>(i);
    }
    return -1;
}

// When several columns show the same field, the leftmost is returned.
DataGridColumn* DataGridModel::FindColumn(const QString& fieldName) const {
    for (const auto& column : columns) {
        if (column->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column.get();
    }
    return nullptr;
}

void DataGridModel::SetCellParamsHook(DataGridCellHook value) {
    hook = std::move(value);
    // An empty grid has no valid corner indexes to announce.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Title and cell changes go out as standard model signals that any view understands. Layout has no
// such signal, so width and visibility travel only through columnChanged, which is sent for every
// aspect.
void DataGridModel::ColumnChanged(DataGridColumn* column, DataGridColumn::Aspect aspect) {
    const int at = IndexOf(column);
    if (at < 0)
        return;
    if (aspect == DataGridColumn::Aspect::Title)
        emit headerDataChanged(Qt::Horizontal, at, at);
    if (aspect == DataGridColumn::Aspect::Cells && rowCount() > 0)
        emit dataChanged(index(0, at), index(rowCount() - 1, at));
    emit columnChanged(at, aspect);
}

void DataGridModel::BindField(DataGridColumn* column) const {
    column->fieldIndex = dataSet ? dataSet->FieldIndex(column->FieldName()) : -1;
}

void DataGridModel::BindFields() const {
    for (const auto& column : columns)
        BindField(column.get());
}

// Needs a data set and a valid field index; callers check both first.
bool DataGridModel::IsNumeric(int field) const {
    switch (dataSet->FieldTypeOf(field)) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Decimal:
        return true;
    default:
        return false;
    }
}

QString DataGridModel::DisplayText(int column, int row) const {
    const DataGridColumn* c = Column(column);
    // Takes a physical row, so the limit is the physical row count and not the number of records
    // in the current order.
    if (!c || !dataSet || c->FieldIndex() < 0 || row < 0 || row >= dataSet->PhysicalRowCount())
        return {};
    const int field = c->FieldIndex();
    if (!c->HasCodeList())
        return dataSet->DisplayText(row, field);
    // Null is settled before the lookup, so it cannot match a code such as "0" or an empty text.
    if (dataSet->IsNull(row, field))
        return {};
    // With codes "1", "2" and texts "Open", "Closed", a numeric 2.0 finds position 1 and shows
    // "Closed"; 3 gives -1 and an empty cell.
    const int code = IsNumeric(field) ? c->CodePosition(dataSet->Value(row, field).toDouble())
                                      : c->CodePosition(dataSet->TextValue(row, field));
    return code < 0 ? QString() : c->PickList().at(code);
}

Qt::Alignment DataGridModel::CellAlignment(int column) const {
    const DataGridColumn* c = Column(column);
    if (!c)
        return Qt::AlignLeft;
    if (c->Alignment())
        return *c->Alignment();
    // A numeric field with a code list shows texts and so aligns left. The order of the tests
    // keeps IsNumeric from running without a data set or field.
    const bool number =
        dataSet && c->FieldIndex() >= 0 && !c->HasCodeList() && IsNumeric(c->FieldIndex());
    return number ? Qt::AlignRight : Qt::AlignLeft;
}

Qt::CheckState DataGridModel::FieldCheckState(int row, int field) const {
    // A box column without a bound field, or with Null in it, starts unchecked. The data set must
    // exist by now; CellParams makes sure through its row test.
    if (field < 0 || row < 0 || dataSet->IsNull(row, field))
        return Qt::Unchecked;
    return dataSet->Value(row, field).toBool() ? Qt::Checked : Qt::Unchecked;
}

DataGridCellParams DataGridModel::CellParams(const QModelIndex& index, bool selected,
                                             const DataGridCellParams& defaults) const {
    DataGridCellParams params = defaults;
    const DataGridColumn* c = Column(index.column());
    const int row = PhysicalRow(index);
    if (!c || row < 0)
        return params;
    if (c->CheckBoxes())
        params.checkState = FieldCheckState(row, c->FieldIndex());
    // Runs last, so the hook sees the field's box state and may override it.
    if (hook)
        hook(DataGridCell{index.column(), index.row(), row, selected}, params);
    return params;
}

int DataGridModel::PhysicalRow(const QModelIndex& index) const {
    return dataSet && index.isValid() ? dataSet->RowAt(index.row()) : -1;
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() || !dataSet ? 0 : dataSet->RecordCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

namespace {
DataGridCellParams PaletteDefaults(bool selected) {
    const QPalette palette = QGuiApplication::palette();
    DataGridCellParams params;
    params.background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
    params.foreground = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    return params;
}
} // namespace

// Serves callers that ask by role; the grid's delegate calls CellParams and DisplayText directly.
// There is no view state here, so the data set's current row counts as selected and colours start
// from the application palette. The hook runs once for each colour or box role asked for.
QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    const DataGridColumn* c = Column(index.column());
    const int row = PhysicalRow(index);
    if (!c || row < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Box columns give no text, matching what the delegate paints.
        return c->CheckBoxes() ? QVariant() : QVariant(DisplayText(index.column(), row));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellAlignment(index.column()) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::CheckStateRole:
    case CheckEnabledRole: {
        const bool selected = dataSet->CurrentRow() == row;
        const DataGridCellParams params = CellParams(index, selected, PaletteDefaults(selected));
        if (role == Qt::BackgroundRole)
            return params.background;
        if (role == Qt::ForegroundRole)
            return params.foreground;
        if (!c->CheckBoxes())
            return {};
        return role == Qt::CheckStateRole ? QVariant(params.checkState)
                                          : QVariant(params.checkEnabled);
    }
    default:
        return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical sections get nothing, so the indicator column has no row numbers.
    const DataGridColumn* c = orientation == Qt::Horizontal ? Column(section) : nullptr;
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return c->Title();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c->TitleAlignment() | Qt::AlignVCenter);
    case SortMarkerRole:
        return static_cast<int>(c->Marker());
    default:
        return {};
    }
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    // Neither editable nor user-checkable, so views offer no editing and a click does not toggle a
    // box.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
