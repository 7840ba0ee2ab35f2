#include "framework/ListFrameFind.h"

#include "framework/ListFrameFindShapes.h"
#include "platform/toolkit/DataGrid.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Any scope that does not read as a whole number means all searchable columns, so this word must
// never look like one.
const QString allColumns = QStringLiteral("All");

// Leaves out hidden columns and two fields by name, both in the list of scopes and in a search
// over all columns.
bool IsSearchable(const DataGridColumn& column) {
    const QString field = column.FieldName();
    return column.Visible() && field.compare(u"_Select", Qt::CaseInsensitive) != 0 &&
           field.compare(u"L_XGBZ", Qt::CaseInsensitive) != 0;
}

bool IsNumber(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Decimal;
}

// Every character a plain value text of the type can hold ("-1.5E-20", "INF", "True",
// "2024-01-31 10:20:30").
QString PlainCharacters(FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("0123456789-");
    case FieldType::Decimal:
        return QStringLiteral("0123456789-.");
    case FieldType::Float:
        // The letters cover exponents, INF and NAN.
        return QStringLiteral("0123456789-.ENAIF");
    case FieldType::Boolean:
        return QStringLiteral("TrueFals");
    case FieldType::DateTime:
        return QStringLiteral("0123456789-: ");
    case FieldType::Text:
        // Text has no fixed character set; the callers deal with it before asking.
        break;
    }
    return {};
}

// Every character the shown text of a field can hold, or nothing when that cannot be told
// (any text, or a date format that may spell out names). A number format writes digits,
// signs, separators, exponents and its own literals; a boolean format is the two texts.
std::optional<QString> ShownCharacters(FieldType type, const QString& format) {
    if (type == FieldType::Text || (type == FieldType::DateTime && !format.isEmpty()))
        return std::nullopt;
    if (format.isEmpty())
        return PlainCharacters(type);
    if (type == FieldType::Boolean)
        return format;
    // The set may be wider than what a format really produces, which merely costs some needless
    // formatting. A set that is too narrow would lose matches.
    return format + PlainCharacters(FieldType::Float) + QStringLiteral("+,e");
}

// Checks characters, not their order: "1-1-1" passes for an integer column, and the comparison
// with the cells then rejects it.
bool OnlyCharactersOf(const QString& text, const QString& characters) {
    return std::all_of(text.begin(), text.end(),
                       [&characters](QChar c) { return characters.contains(c); });
}

bool AnyContains(const QStringList& texts, const QString& text) {
    return std::any_of(texts.begin(), texts.end(), [&text](const QString& shown) {
        return shown.contains(text, Qt::CaseSensitive);
    });
}

// How a searched column's cells are compared. A column whose cells cannot hold some
// character of the search text is never formatted: that is what keeps a search for a
// name from formatting every number and date of a long list. Digits and minus signs go
// further: a cell whose value or format tells that its text cannot hold the search's
// digit run (or a digit right before a minus) is not written either.
struct SearchedColumn {
    enum class Shown { Never, StoredText, DisplayText };
    // What the value tells before a text is written.
    enum class Guard { None, Integer, Scaled, Float, Date };
    int column;
    int field;
    Shown shown;
    Guard shownGuard;
    bool plainNumber; // a number field whose plain text may hold the search text
    Guard plainGuard;
    int scale;
};

SearchedColumn::Guard NumberGuard(FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return SearchedColumn::Guard::Integer;
    case FieldType::Decimal:
        return SearchedColumn::Guard::Scaled;
    case FieldType::Float:
        return SearchedColumn::Guard::Float;
    default:
        return SearchedColumn::Guard::None;
    }
}

// Whether a number format's texts may hold the text, beyond its characters.
bool FormatMayHold(const QString& format, const SearchShape& shape) {
    if (shape.digitBeforeMinus && FormatMinusOnlyLeads(format))
        return false;
    const int bound = shape.digitRun > 3 ? FormatDigitRunBound(format) : -1;
    return bound < 0 || shape.digitRun <= bound;
}

SearchedColumn Searched(const DataGrid& grid, const DataSet& dataSet, int c, const QString& text,
                        const SearchShape& shape) {
    using Shown = SearchedColumn::Shown;
    using Guard = SearchedColumn::Guard;
    const DataGridColumn& column = *grid.Column(c);
    const int field = column.FieldIndex();
    if (field < 0)
        return {c, field, Shown::Never, Guard::None, false, Guard::None, 0};
    const FieldType type = dataSet.FieldTypeOf(field);
    const int scale = dataSet.FieldScale(field);
    // A number's plain text has a minus only in front or after its exponent letter.
    const bool plain =
        IsNumber(type) && OnlyCharactersOf(text, PlainCharacters(type)) && !shape.digitBeforeMinus;
    const Guard plainGuard = NumberGuard(type);
    if (column.HasCodeList()) {
        const bool shown = AnyContains(column.PickList(), text);
        return {c,          field, shown ? Shown::DisplayText : Shown::Never, Guard::None, plain,
                plainGuard, scale};
    }
    if (type == FieldType::Text)
        return {c, field, Shown::StoredText, Guard::None, plain, plainGuard, scale};
    const QString format = dataSet.DisplayFormat(field);
    if (IsNumber(type) && format.isEmpty()) {
        // Shown as its plain text: one comparison does for both.
        return {c, field, Shown::Never, Guard::None, plain, plainGuard, scale};
    }
    const std::optional<QString> characters = ShownCharacters(type, format);
    bool shown = !characters || OnlyCharactersOf(text, *characters);
    if (shown && IsNumber(type))
        shown = FormatMayHold(format, shape);
    const Guard shownGuard =
        type == FieldType::DateTime && format.isEmpty() ? Guard::Date : Guard::None;
    return {c,          field, shown ? Shown::DisplayText : Shown::Never, shownGuard, plain,
            plainGuard, scale};
}

std::vector<SearchedColumn> SearchedColumns(const DataGrid& grid, const DataSet& dataSet,
                                            const QString& scope, const QString& text,
                                            const SearchShape& shape) {
    std::vector<SearchedColumn> searched;
    const auto add = [&](int c) {
        const SearchedColumn s = Searched(grid, dataSet, c, text, shape);
        if (s.shown != SearchedColumn::Shown::Never || s.plainNumber)
            searched.push_back(s);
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

bool MayHold(const DataSet& dataSet, int row, const SearchedColumn& s, SearchedColumn::Guard guard,
             const SearchShape& shape) {
    switch (guard) {
    case SearchedColumn::Guard::None:
        return true;
    case SearchedColumn::Guard::Integer:
        return IntegerMayHoldRun(dataSet.IntValue(row, s.field), shape);
    case SearchedColumn::Guard::Scaled:
        return ScaledMayHoldRun(dataSet.ScaledValue(row, s.field), s.scale, shape);
    case SearchedColumn::Guard::Float:
        return FloatMayHoldRun(dataSet.FloatValue(row, s.field), shape);
    case SearchedColumn::Guard::Date:
        return DateMayHold(dataSet.FloatValue(row, s.field), shape);
    }
    return true;
}

bool ShownContains(const DataGrid& grid, const DataSet& dataSet, int row, const SearchedColumn& s,
                   const QString& text, const SearchShape& shape) {
    switch (s.shown) {
    case SearchedColumn::Shown::Never:
        return false;
    case SearchedColumn::Shown::StoredText:
        return dataSet.TextView(row, s.field).contains(text, Qt::CaseSensitive);
    case SearchedColumn::Shown::DisplayText:
        return MayHold(dataSet, row, s, s.shownGuard, shape) &&
               grid.DisplayText(s.column, row).contains(text, Qt::CaseSensitive);
    }
    return false;
}

bool Matches(const DataGrid& grid, const DataSet& dataSet, int row,
             const std::vector<SearchedColumn>& searched, const QString& text,
             const SearchShape& shape) {
    for (const SearchedColumn& s : searched) {
        if (ShownContains(grid, dataSet, row, s, text, shape))
            return true;
        if (s.plainNumber && !dataSet.IsNull(row, s.field) &&
            MayHold(dataSet, row, s, s.plainGuard, shape) &&
            dataSet.TextValue(row, s.field).contains(text, Qt::CaseSensitive))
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
    // With a single searchable column the entry for all columns would add no choice, so it is left
    // out.
    if (scopes.size() > 1)
        scopes.prepend({QStringLiteral("<全部>"), allColumns});
    return scopes;
}

int FindNextRecord(const DataGrid& grid, const QString& scope, const QString& text) {
    const DataSetPtr dataSet = grid.GetDataSet();
    if (!dataSet || dataSet->IsEmpty() || text.isEmpty())
        return 0;
    const SearchShape shape = ShapeOf(text);
    const std::vector<SearchedColumn> searched =
        SearchedColumns(grid, *dataSet, scope, text, shape);
    const int count = dataSet->RecordCount();
    const int start = dataSet->RecNo();
    const auto next = [count](int recNo) { return recNo + 1 > count ? 1 : recNo + 1; };
    for (int candidate = next(start); candidate != start; candidate = next(candidate)) {
        if (Matches(grid, *dataSet, dataSet->RowAt(candidate - 1), searched, text, shape))
            return candidate;
    }
    return 0;
}
