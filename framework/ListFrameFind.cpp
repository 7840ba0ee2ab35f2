#include "framework/ListFrameFind.h"

#include "platform/toolkit/DataGrid.h"

#include <vector>

namespace {

const QString allColumns = QStringLiteral("All");

bool IsSearchable(const DataGridColumn& column) {
    const QString field = column.FieldName();
    return column.Visible() && field.compare(u"_Select", Qt::CaseInsensitive) != 0 &&
           field.compare(u"L_XGBZ", Qt::CaseInsensitive) != 0;
}

bool IsNumber(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Decimal;
}

struct SearchedColumn {
    int column;
    int numericField; // -1 unless the column shows a number field
};

std::vector<SearchedColumn> SearchedColumns(const DataGrid& grid, const DataSet& dataSet,
                                            const QString& scope) {
    std::vector<SearchedColumn> searched;
    const auto add = [&](int c) {
        const int field = grid.Column(c)->FieldIndex();
        const bool number = field >= 0 && IsNumber(dataSet.FieldTypeOf(field));
        searched.push_back({c, number ? field : -1});
    };
    bool whole = false;
    const int position = scope.toInt(&whole);
    if (whole) {
        if (grid.Column(position))
            add(position);
        return searched;
    }
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (IsSearchable(*grid.Column(c)))
            add(c);
    return searched;
}

bool Matches(const DataGrid& grid, const DataSet& dataSet, int row,
             const std::vector<SearchedColumn>& searched, const QString& text) {
    for (const SearchedColumn& s : searched) {
        if (grid.DisplayText(s.column, row).contains(text, Qt::CaseSensitive))
            return true;
        if (s.numericField >= 0 && !dataSet.IsNull(row, s.numericField) &&
            dataSet.TextValue(row, s.numericField).contains(text, Qt::CaseSensitive))
            return true;
    }
    return false;
}

} // namespace

QList<TFindScope> FindScopes(const DataGrid& grid) {
    QList<TFindScope> scopes;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const DataGridColumn* column = grid.Column(c);
        if (IsSearchable(*column))
            scopes.append({column->Title(), QString::number(c)});
    }
    if (scopes.size() > 1)
        scopes.prepend({QStringLiteral("<全部>"), allColumns});
    return scopes;
}

int FindNextRecord(const DataGrid& grid, const QString& scope, const QString& text) {
    const DataSetPtr dataSet = grid.GetDataSet();
    if (!dataSet || dataSet->IsEmpty() || text.isEmpty())
        return 0;
    const std::vector<SearchedColumn> searched = SearchedColumns(grid, *dataSet, scope);
    const int count = dataSet->RecordCount();
    const int start = dataSet->RecNo();
    const auto next = [count](int recNo) { return recNo + 1 > count ? 1 : recNo + 1; };
    for (int candidate = next(start); candidate != start; candidate = next(candidate)) {
        if (Matches(grid, *dataSet, dataSet->RowAt(candidate - 1), searched, text))
            return candidate;
    }
    return 0;
}
