/*
 * Adds up a grid's numeric columns, either over the rows in the data set's current order or over
 * rows the caller picks. ShownTotals turns the order into physical row numbers and passes them to
 * RowTotals, which asks SummedColumns for the columns, sums each one and formats the result.
 */
#include "platform/toolkit/ColumnTotals.h"

#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/FormatFloat.h"

#include <cmath>

namespace {

bool IsNumeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Decimal;
}

// Exact for integers and decimals (in units of the field's scale); compensated for floats,
// so that a million amounts add up to the cent.
double SumOf(const DataSet& data, int field, const std::vector<int>& rows) {
    const FieldType type = data.FieldTypeOf(field);
    if (type == FieldType::Float) {
        double sum = 0;
        // Collects what rounding drops from each addition. For 1e16, 1, -1e16 the plain sum ends
        // at 0, but `lost` has kept the 1, so the answer is 1.
        double lost = 0;
        for (const int row : rows) {
            if (data.IsNull(row, field))
                continue;
            const double value = data.FloatValue(row, field);
            const double next = sum + value;
            lost += std::abs(sum) >= std::abs(value) ? (sum - next) + value : (value - next) + sum;
            sum = next;
        }
        return sum + lost;
    }
    // Whole units are added and divided once at the end: at scale 2, 1.10 and 2.25 add as 110 +
    // 225 = 335 and give 3.35.
    __int128 sum = 0;
    const bool scaled = type == FieldType::Decimal;
    for (const int row : rows)
        if (!data.IsNull(row, field))
            sum += scaled ? data.ScaledValue(row, field) : data.IntValue(row, field);
    return scaled ? double(sum) / std::pow(10.0, data.FieldScale(field)) : double(sum);
}

std::vector<int> ShownRows(const DataSet& data) {
    std::vector<int> rows(size_t(data.RecordCount()));
    for (size_t position = 0; position < rows.size(); ++position)
        rows[position] = data.RowAt(int(position));
    return rows;
}

} // namespace

// The pointer leads into `columns` and holds only while that vector is unchanged.
const ColumnTotal* ListTotals::Of(int gridColumn) const {
    for (const ColumnTotal& column : columns)
        if (column.gridColumn == gridColumn)
            return &column;
    return nullptr;
}

std::vector<int> SummedColumns(const DataGrid& grid) {
    std::vector<int> summed;
    const DataSetPtr data = grid.GetDataSet();
    if (!data)
        return summed;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const DataGridColumn* column = grid.Column(c);
        const int field = column->FieldIndex();
        // A column without a field must drop out here, before its index of -1 or less is used to
        // ask for a type.
        if (!column->Visible() || column->CheckBoxes() || column->HasCodeList() || field < 0)
            continue;
        if (IsNumeric(data->FieldTypeOf(field)) && !data->DisplayFormat(field).isEmpty())
            summed.push_back(c);
    }
    return summed;
}

ListTotals RowTotals(const DataGrid& grid, const std::vector<int>& rows) {
    ListTotals totals;
    // Counts the rows given, including those with null cells, and is set even when the grid has no
    // data set.
    totals.count = int(rows.size());
    const DataSetPtr data = grid.GetDataSet();
    if (!data)
        return totals;
    for (const int c : SummedColumns(grid)) {
        const int field = grid.Column(c)->FieldIndex();
        ColumnTotal total;
        total.gridColumn = c;
        total.value = SumOf(*data, field, rows);
        total.text = FormatFloat(data->DisplayFormat(field), total.value);
        totals.columns.push_back(total);
    }
    return totals;
}

ListTotals ShownTotals(const DataGrid& grid) {
    const DataSetPtr data = grid.GetDataSet();
    return data ? RowTotals(grid, ShownRows(*data)) : ListTotals();
}
