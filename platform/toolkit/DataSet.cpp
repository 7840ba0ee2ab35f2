/*
 * Keeps a table column by column and shows it through an order, a list of physical rows that the
 * filter and the sort produce. Setters write to physical rows and, with a filter or sort set, only
 * mark the order as dirty; navigation and lookups bring it up to date through EnsureOrder before
 * they read it. Key lookups use hash indexes that are built on demand and dropped when a cell
 * changes or rows are added. The current record is held as a physical row, so it survives a new
 * sort, and a rebuild moves it only when the filter hides it.
 */
#include "platform/toolkit/DataSet.h"

#include "platform/toolkit/DataSetColumn.h"
#include "platform/toolkit/DataSetFilter.h"
#include "platform/toolkit/FormatFloat.h"
#include "platform/toolkit/TextSortKeys.h"
#include "platform/toolkit/ValueText.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using TextCell = DataSetTextCell;
using Column = DataSetColumn;

struct SortKey {
    int field = -1;
    bool descending = false;
};

// Key of a lookup, converted to the domain of its field.
struct KeyValue {
    // A null key matches null cells and nothing else; the other members are then not read.
    bool null = false;
    // Which member counts depends on the column: ToKey fills integer for Integer, Boolean and
    // scaled Decimal fields, real for Float and DateTime, text for Text.
    qint64 integer = 0;
    double real = 0;
    QString text;
};

// Rows by the hash of their key fields: the (hash, row) pairs sorted, and a directory that
// splits the range of hashes into equal slices of about two entries each, so that a lookup
// searches one slice instead of the whole list. Hashes of numbers keep their order, so a
// skewed range only makes the slices uneven, never the answer wrong.
class KeyIndex {
public:
    using Entries = std::vector<std::pair<quint64, int>>;

    // The entries must come sorted by hash, as both the directory and the search rely on it. For 8
    // entries with hashes 100 to 163 the span is 63 and 4 slices are wanted, so shift stops at 4,
    // where 63 >> 4 is 3: four slices of 16 hashes each.
    explicit KeyIndex(Entries sorted) : entries(std::move(sorted)) {
        if (entries.empty())
            return;
        low = entries.front().first;
        const quint64 span = entries.back().first - low;
        const quint64 wanted = std::max<quint64>(entries.size() / 2, 1);
        while (shift < 64 && (span >> shift) >= wanted)
            ++shift;
        const size_t slices = size_t(span >> shift) + 1;
        // One start more than there are slices: the last one equals the number of entries, so the
        // end of a slice is simply the start of the next.
        starts.resize(slices + 1);
        size_t entry = 0;
        // Slice and entry both only move forward, so one pass fills the directory. A slice without
        // entries gets the same start as the one after it.
        for (size_t slice = 0; slice <= slices; ++slice) {
            while (entry < entries.size() && SliceOf(entries[entry].first) < slice)
                ++entry;
            starts[slice] = quint32(entry);
        }
    }

    Entries::const_iterator End() const { return entries.end(); }

    // The first entry of a hash or above.
    Entries::const_iterator First(quint64 hash) const {
        // Has to come before SliceOf, whose unsigned subtraction would wrap around for a hash
        // below low.
        if (entries.empty() || hash <= low)
            return entries.begin();
        const size_t slice = SliceOf(hash);
        // True for a hash beyond the last slice, hence above all entries.
        if (slice + 1 >= starts.size())
            return entries.end();
        // Without branches on the keys: they would mostly be mispredicted.
        size_t base = starts[slice];
        size_t n = starts[slice + 1] - base;
        // No entry has this hash, and the first one above it opens the next filled slice.
        if (n == 0)
            return entries.begin() + ptrdiff_t(base);
        // base ends on the slice's first entry or on the last one below the hash, and the
        // comparison at the end steps over it if needed. Looking for 5 in 3, 5, 9: the middle
        // entry 5 is not below 5, so base stays at 3 while n goes from 3 to 2 to 1; 3 is below 5,
        // so the answer is the second entry.
        while (n > 1) {
            const size_t half = n / 2;
            base = entries[base + half].first < hash ? base + half : base;
            n -= half;
        }
        return entries.begin() + ptrdiff_t(base + (entries[base].first < hash));
    }

private:
    size_t SliceOf(quint64 hash) const { return size_t((hash - low) >> shift); }

    Entries entries;
    quint64 low = 0;             // the smallest hash
    int shift = 0;               // a slice covers 2^shift hashes
    std::vector<quint32> starts; // the first entry of every slice, and the end
};

// n may be 18 at most, the largest power of ten a qint64 holds; AddField limits the scale of
// Decimal fields to that.
constexpr qint64 Pow10(int n) {
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The result depends on the sequence, so an index and its lookups must mix the fields in the same
// order. With h at 0, as for a single field, it is v plus a constant, so consecutive numbers get
// consecutive hashes.
quint64 Mix(quint64 h, quint64 v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// Values that compare equal must have equal bits here, or a lookup would search under another hash
// than the cell's.
quint64 HashReal(double v) {
    if (v == 0)
        v = 0; // -0 and 0 are one key
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// FNV-1a over case-folded code points, so texts that differ only in case share a hash, as
// CellEquals takes them for equal. Surrogate pairs are joined first because letters outside the
// basic plane have case too.
quint64 HashFolded(QStringView text) {
    quint64 h = 1469598103934665603ULL;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        h = (h ^ QChar::toCaseFolded(c)) * 1099511628211ULL;
    }
    return h;
}

// Not a reserved value: another cell may hash to the same number, and CellEquals then tells the
// two apart.
constexpr quint64 NullHash = 0x6e756c6cULL;

// Text that is neither, such as "yes" or "2", answers false and leaves value untouched.
bool ParseBoolean(QStringView text, bool& value) {
    const QStringView t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1" || t == u"-1")
        value = true;
    else if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0")
        value = false;
    else
        return false;
    return true;
}

// Integer types whose text is their decimal value (the character types are not).
bool IsWideInteger(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool IsIntegral(const QVariant& v) {
    const int type = v.typeId();
    return IsWideInteger(v) || type == QMetaType::Char || type == QMetaType::SChar ||
           type == QMetaType::UChar;
}

// Unsigned char is not listed: ToScaledKey asks this only after IsWideInteger, which has already
// ruled it out.
bool IsUnsigned(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool IsReal(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool IsDateLike(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

double DateLikeToOle(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? DateToOle(v.toDate()) : DateTimeToOle(v.toDateTime());
}

} // namespace

struct DataSet::Impl {
    std::vector<Column> columns;
    QHash<QString, int> byName; // case-folded name
    int rows = 0;

    // order and positions are inverse to each other and may be read only while orderDirty is
    // false. With rows 0 to 2, row 1 filtered out and row 2 sorted before row 0, order is {2, 0}
    // and positions is {1, -1, 0}.
    std::vector<int> order;     // position -> physical row
    std::vector<int> positions; // physical row -> position, -1 when filtered out
    bool orderDirty = false;
    QString filterText;
    std::unique_ptr<DataSetFilter> filter;
    QString sortText;
    std::vector<SortKey> sortKeys;

    // A physical row, not a position; -1 when there is no row to stand on.
    int current = -1;
    bool bof = true;
    bool eof = true;

    // Keyed by the list of fields in their given sequence. A std::map leaves its elements in place
    // when others are added, so a KeyLookup can hold on to a pointer to its index.
    std::map<std::vector<int>, KeyIndex> indexes;
    // A KeyLookup that remembers another epoch knows that its pointer has gone stale.
    quint64 indexEpoch = 0; // counts the times the indexes were dropped

    bool Shaped() const { return filter || !sortKeys.empty(); }

    // Runs after every cell written, so the usual case of a load, with no index yet, has to cost
    // next to nothing. The epoch moves only when an index was really freed.
    void DropIndexes() {
        if (indexes.empty())
            return;
        indexes.clear();
        ++indexEpoch;
    }

    // The field written may be part of the filter or the sort, which is not checked: with either
    // set, the whole order counts as stale. As the rebuild waits for the next reader, a thousand
    // writes in a row cost one rebuild.
    void CellChanged() {
        if (Shaped())
            orderDirty = true;
        DropIndexes();
    }

    void EnsureOrder() {
        if (orderDirty)
            Rebuild();
    }

    // Filters first, so that only the remaining rows are sorted, and then inverts the order into
    // positions.
    void Rebuild() {
        order.clear();
        order.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            if (!filter || filter->Matches(r))
                order.push_back(r);
        }
        // One stable pass per key, the last key first, gives the order of all keys.
        for (auto key = sortKeys.rbegin(); key != sortKeys.rend(); ++key)
            SortPass(columns[size_t(key->field)], key->descending);
        // Rows the loop below does not reach keep -1 and count as filtered out.
        positions.assign(size_t(rows), -1);
        for (size_t i = 0; i < order.size(); ++i)
            positions[size_t(order[i])] = int(i);
        orderDirty = false;
        // The current row stays if it is still in the order; otherwise the first row takes its
        // place, or -1 when none is left. No signal is sent from here: SetFilter and SetSort
        // compare the row before and after.
        if (current < 0 || positions[size_t(current)] < 0) {
            current = order.empty() ? -1 : order.front();
            bof = true;
            eof = order.empty();
        }
    }

    void SortPass(const Column& c, bool descending) {
        // Null sorts first (last when descending), NaN with it; the rest by value.
        const auto present = [&c](int row) {
            // NaN has to be set aside like null, as it compares false with everything and would
            // break the strict ordering that std::stable_sort requires.
            return !c.nulls[size_t(row)] && !(c.UsesReals() && std::isnan(c.reals[size_t(row)]));
        };
        // The partition is stable, so the rows without a value also keep the order of the earlier
        // passes. It returns the border: the rows with values lie before it when descending and
        // after it when ascending.
        const auto values =
            descending ? std::stable_partition(order.begin(), order.end(), present)
                       : std::stable_partition(order.begin(), order.end(),
                                               [&present](int row) { return !present(row); });
        const auto begin = descending ? order.begin() : values;
        const auto end = descending ? values : order.end();
        if (c.UsesInts()) {
            SortBy(begin, end, descending, [&c](int row) { return c.ints[size_t(row)]; });
        } else if (c.UsesReals()) {
            SortBy(begin, end, descending, [&c](int row) { return c.reals[size_t(row)]; });
        } else {
            // Keyed once per pass, compared as plain code units.
            const std::vector<char16_t> folded =
                TextSortKeys(QStringView(c.chars.data(), qsizetype(c.chars.size())));
            // Relies on the sort keys having the same offsets as the column's characters, so that
            // a cell's start and length find its key.
            SortBy(begin, end, descending, [&c, &folded](int row) {
                const TextCell cell = c.texts[size_t(row)];
                return std::u16string_view(folded.data() + cell.start, cell.length);
            });
        }
    }

    // Sorts rows [begin, end) of the order by keyOf(row); ties keep their order.
    template <typename KeyOf>
    static void SortBy(std::vector<int>::iterator begin, std::vector<int>::iterator end,
                       bool descending, KeyOf keyOf) {
        using Key = decltype(keyOf(0));
        // Keys are copied next to their rows, so that comparing does not have to go back to the
        // column through the row number.
        std::vector<std::pair<Key, int>> items;
        items.reserve(size_t(end - begin));
        for (auto it = begin; it != end; ++it)
            items.emplace_back(keyOf(*it), *it);
        // Descending swaps the comparison instead of reversing the result, which would turn ties
        // around: 5 in row 1, 7 in row 2 and 5 in row 3 give rows 2, 1, 3.
        if (descending)
            std::stable_sort(items.begin(), items.end(),
                             [](const auto& a, const auto& b) { return b.first < a.first; });
        else
            std::stable_sort(items.begin(), items.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& item : items)
            *begin++ = item.second;
    }

    // The view points into the column's characters, as does the one TextView hands out. It must
    // not be kept across a write to that column, which may overwrite or move them.
    static QStringView Text(const Column& c, int row) {
        const TextCell cell = c.texts[size_t(row)];
        return QStringView(c.chars.data() + cell.start, qsizetype(cell.length));
    }

    // Text that fits into the cell's present length overwrites it; longer text is appended, and
    // the old characters stay behind unused. After "abcd" is replaced by "xy" the length is 2, so
    // a later "abc" is appended although four characters were once there. A cell of length 0 has
    // no place of its own and takes the append path.
    void StoreText(Column& c, int row, QStringView text) {
        TextCell& cell = c.texts[size_t(row)];
        if (size_t(text.size()) > cell.length || cell.length == 0) {
            // Starts are 32-bit. The exception comes before the cell is touched, so it keeps its
            // old text.
            if (c.chars.size() + size_t(text.size()) > std::numeric_limits<quint32>::max())
                throw std::length_error("text column too large");
            cell.start = quint32(c.chars.size());
            c.chars.insert(c.chars.end(), text.utf16(), text.utf16() + text.size());
        } else {
            std::copy(text.utf16(), text.utf16() + text.size(), c.chars.begin() + cell.start);
        }
        cell.length = quint32(text.size());
    }

    void StoreUtf8(Column& c, int row, QByteArrayView utf8) {
        c.texts[size_t(row)] = c.AppendUtf8(utf8);
    }

    // A lookup value in the domain of column c; false when it cannot equal any cell.
    static bool ToKey(const Column& c, const QVariant& v, KeyValue& key) {
        // Tested before the type, so a null value finds null cells and not zeros or empty texts.
        key.null = !v.isValid() || v.isNull();
        if (key.null)
            return true;
        switch (c.type) {
        case FieldType::Text:
            key.text = TextOfVariant(v);
            return true;
        case FieldType::Boolean: {
            bool b = false;
            if (v.typeId() == QMetaType::Bool)
                b = v.toBool();
            else if (IsIntegral(v) || IsReal(v))
                b = v.toDouble() != 0;
            else if (!ParseBoolean(v.toString(), b))
                return false;
            // Any number but 0 counts as true, so 2 finds the true cells; text that ParseBoolean
            // refuses finds no row.
            key.integer = b ? 1 : 0;
            return true;
        }
        case FieldType::Integer:
        case FieldType::Decimal:
            return ToScaledKey(c, v, key.integer);
        case FieldType::Float:
        case FieldType::DateTime:
            return ToRealKey(c, v, key.real);
        }
        return false;
    }

    static QString TextOfVariant(const QVariant& v) {
        if (IsReal(v))
            return FloatToStr(v.toDouble());
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? "True" : "False";
        return v.toString();
    }

    // Gives the value in units of the column's scale, and only if that is exact. At scale 2 the
    // text "12.5" becomes 1250, while "12.345" is refused: no cell can hold it, and a rounded key
    // would find the wrong row.
    static bool ToScaledKey(const Column& c, const QVariant& v, qint64& scaled) {
        const int scale = c.type == FieldType::Decimal ? c.scale : 0;
        bool exact = true;
        if (v.typeId() == QMetaType::Bool) {
            scaled = v.toBool() ? Pow10(scale) : 0;
            return true;
        }
        if (IsWideInteger(v)) {
            // By value, not through its text: the same answer, beyond the range none.
            if (IsUnsigned(v) && v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                return false;
            // The builtin answers true on overflow, hence the negation: 7 at scale 2 gives 700,
            // and a product beyond qint64 can equal no cell.
            return !__builtin_mul_overflow(v.toLongLong(), Pow10(scale), &scaled);
        }
        if (IsIntegral(v))
            return DecimalTextToScaled(v.toString(), scale, scaled);
        if (IsReal(v))
            return DoubleToScaled(v.toDouble(), scale, scaled, &exact) && exact;
        if (IsDateLike(v))
            return false;
        return DecimalTextToScaled(v.toString().trimmed(), scale, scaled, &exact) && exact;
    }

    // Numbers are taken as they are, which for a DateTime column means OLE days. Text for such a
    // column is tried as an ISO date first and as a plain number after that.
    static bool ToRealKey(const Column& c, const QVariant& v, double& real) {
        if (IsDateLike(v)) {
            real = DateLikeToOle(v);
            // A Float column refuses dates, although its cells are doubles as well.
            return c.type == FieldType::DateTime;
        }
        if (v.typeId() == QMetaType::Bool || IsIntegral(v) || IsReal(v)) {
            real = v.toDouble();
            return true;
        }
        const QString text = v.toString().trimmed();
        if (c.type == FieldType::DateTime && IsoTextToOle(text, real))
            return true;
        bool ok = false;
        real = text.toDouble(&ok);
        return ok;
    }

    // Must agree with KeyHash and CellEquals: a cell equal to a key needs the same hash, or
    // FindKeys does not come across it. A change to one of the three has to be carried into the
    // others.
    static quint64 CellHash(const Column& c, int row) {
        if (c.nulls[size_t(row)])
            return NullHash;
        if (c.UsesInts())
            return quint64(c.ints[size_t(row)]);
        if (c.UsesReals())
            return HashReal(c.reals[size_t(row)]);
        return HashFolded(Text(c, row));
    }

    static quint64 KeyHash(const Column& c, const KeyValue& key) {
        if (key.null)
            return NullHash;
        if (c.UsesInts())
            return quint64(key.integer);
        if (c.UsesReals())
            return HashReal(key.real);
        return HashFolded(key.text);
    }

    // Has the last word after a hash match, as different values may share a hash. Null equals null
    // here, unlike in SQL, so rows with an empty key can be looked up.
    static bool CellEquals(const Column& c, int row, const KeyValue& key) {
        if (c.nulls[size_t(row)] || key.null)
            return c.nulls[size_t(row)] && key.null;
        if (c.UsesInts())
            return c.ints[size_t(row)] == key.integer;
        if (c.UsesReals())
            return c.reals[size_t(row)] == key.real;
        return Text(c, row).compare(key.text, Qt::CaseInsensitive) == 0;
    }

    // Keys of values for the fields and their hash; false when no cell can equal them.
    bool MakeKeys(const std::vector<int>& fields, const QVariant* values, KeyValue* keys,
                  quint64& hash) const {
        // Starts at 0 and mixes in the sequence of the fields, just as IndexFor does for the rows.
        // values and keys must both have an item for each field.
        hash = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            const Column& c = columns[size_t(fields[i])];
            if (!ToKey(c, values[i], keys[i]))
                return false;
            hash = Mix(hash, KeyHash(c, keys[i]));
        }
        return true;
    }

    // The row of the current order, first by position, whose fields equal the keys.
    int FindKeys(const KeyIndex& index, const std::vector<int>& fields, const KeyValue* keys,
                 quint64 hash) const {
        const auto end = index.End();
        int best = -1;
        int bestPosition = std::numeric_limits<int>::max();
        // Entries of one hash stand side by side, so the scan ends at the first other hash.
        for (auto it = index.First(hash); it != end && it->first == hash; ++it) {
            const int row = it->second;
            const int position = positions[size_t(row)];
            // Drops filtered-out rows, and those behind the best match so far, before the dearer
            // comparison of cells.
            if (position < 0 || position >= bestPosition)
                continue;
            bool equal = true;
            for (size_t k = 0; k < fields.size() && equal; ++k)
                equal = CellEquals(columns[size_t(fields[k])], row, keys[k]);
            if (equal) {
                best = row;
                bestPosition = position;
            }
        }
        return best;
    }

    // The index covers all physical rows and knows nothing of positions. A new filter or sort
    // therefore leaves it valid, and FindKeys applies the order at lookup time.
    const KeyIndex& IndexFor(const std::vector<int>& fields) {
        auto found = indexes.find(fields);
        if (found != indexes.end())
            return found->second;
        KeyIndex::Entries entries;
        entries.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            quint64 h = 0;
            for (const int f : fields)
                h = Mix(h, CellHash(columns[size_t(f)], r));
            entries.emplace_back(h, r);
        }
        // The order KeyIndex requires: by hash, and by row within one hash.
        std::sort(entries.begin(), entries.end());
        return indexes.emplace(fields, KeyIndex(std::move(entries))).first->second;
    }
};

DataSet::DataSet(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {}

DataSet::~DataSet() = default;

int DataSet::AddField(const QString& name, FieldType type, int scale) {
    Column c;
    c.name = name;
    c.type = type;
    c.scale = type == FieldType::Decimal ? std::clamp(scale, 0, 18) : std::max(scale, 0);
    // Rows may exist already, and the new column needs a cell for each of them.
    c.Resize(size_t(d->rows));
    d->columns.push_back(std::move(c));
    const int index = int(d->columns.size()) - 1;
    // insert replaces an entry, so of two fields whose names differ only in case the later one is
    // found by name; the earlier can still be reached by its index.
    d->byName.insert(name.toCaseFolded(), index);
    return index;
}

// Makes room without adding rows. Fields added afterwards do not benefit, so it belongs after the
// last AddField.
void DataSet::Reserve(int rows) {
    for (Column& c : d->columns)
        c.Reserve(size_t(rows));
    d->order.reserve(size_t(rows));
    d->positions.reserve(size_t(rows));
}

int DataSet::AppendRow() {
    return AppendRows(1);
}

int DataSet::AppendRows(int count) {
    const int first = d->rows;
    if (count <= 0)
        return first;
    // The cells must exist before RowsAdded raises the row count, as a row below that count is
    // expected in every column.
    for (Column& c : d->columns)
        c.Resize(size_t(first) + size_t(count));
    RowsAdded(count);
    return first;
}

// Writing through this reference bypasses CellChanged. Rows appended to the columns here have to
// be reported with RowsAdded, and every column needs the same number of them.
std::vector<DataSetColumn>& DataSet::Columns() {
    return d->columns;
}

void DataSet::RowsAdded(int count) {
    if (count <= 0)
        return;
    const int first = d->rows;
    d->rows += count;
    d->DropIndexes();
    // With a filter or sort the places of the new rows are not known yet; Rebuild finds them and
    // also settles the current row. Otherwise they simply go to the end of the order.
    if (d->Shaped() || d->orderDirty) {
        d->orderDirty = true;
        return;
    }
    if (count > 1) { // a block: exactly its room, as a reserved load had
        d->order.reserve(d->order.size() + size_t(count));
        d->positions.reserve(d->positions.size() + size_t(count));
    }
    for (int row = first; row < d->rows; ++row) {
        // Read before the push, the size of order is the position the row is about to get.
        d->positions.push_back(int(d->order.size()));
        d->order.push_back(row);
    }
    // Rows added to an empty set put it on the first of them, with the same flags as First.
    if (d->current < 0) {
        d->current = first;
        d->bof = true;
        d->eof = false;
    }
}

// Converts to the column's own domain: at scale 2 a Decimal stores 5 as 500, and a Boolean keeps
// just 0 or 1.
void DataSet::SetInt(int row, int field, qint64 value) {
    Column& c = d->columns[size_t(field)];
    switch (c.type) {
    case FieldType::Integer:
        c.ints[size_t(row)] = value;
        break;
    case FieldType::Boolean:
        c.ints[size_t(row)] = value != 0;
        break;
    case FieldType::Decimal: {
        qint64 scaled = 0;
        // A product that does not fit makes the cell null instead of storing a wrapped number.
        // SetNull reports the change itself, hence the return.
        if (__builtin_mul_overflow(value, Pow10(c.scale), &scaled)) {
            SetNull(row, field);
            return;
        }
        c.ints[size_t(row)] = scaled;
        break;
    }
    case FieldType::Float:
    case FieldType::DateTime:
        c.reals[size_t(row)] = double(value);
        break;
    case FieldType::Text:
        d->StoreText(c, row, QString::number(value));
        break;
    }
    c.nulls[size_t(row)] = 0;
    d->CellChanged();
}

void DataSet::SetFloat(int row, int field, double value) {
    Column& c = d->columns[size_t(field)];
    switch (c.type) {
    case FieldType::Integer:
    case FieldType::Decimal: {
        qint64 scaled = 0;
        // Exactness is not asked for here: a value with more decimals than the column has is still
        // stored, whereas ToScaledKey would refuse it as a key.
        if (!DoubleToScaled(value, c.type == FieldType::Decimal ? c.scale : 0, scaled)) {
            SetNull(row, field);
            return;
        }
        c.ints[size_t(row)] = scaled;
        break;
    }
    case FieldType::Boolean:
        c.ints[size_t(row)] = value != 0;
        break;
    case FieldType::Float:
    case FieldType::DateTime:
        c.reals[size_t(row)] = value;
        break;
    case FieldType::Text:
        d->StoreText(c, row, FloatToStr(value));
        break;
    }
    c.nulls[size_t(row)] = 0;
    d->CellChanged();
}

void DataSet::SetScaled(int row, int field, qint64 scaled) {
    Column& c = d->columns[size_t(field)];
    // scaled counts units of the column's own scale, so 1250 at scale 2 means 12.5. Other types
    // get it as text; SetText comes back here only for Decimal columns, so the two cannot call
    // each other endlessly.
    if (c.type != FieldType::Decimal) {
        SetText(row, field, ScaledToText(scaled, c.scale));
        return;
    }
    c.ints[size_t(row)] = scaled;
    c.nulls[size_t(row)] = 0;
    d->CellChanged();
}

void DataSet::SetText(int row, int field, QStringView value) {
    Column& c = d->columns[size_t(field)];
    // Text columns keep the value as given, spaces included; for the other types it is trimmed and
    // parsed.
    if (c.type == FieldType::Text) {
        d->StoreText(c, row, value);
        c.nulls[size_t(row)] = 0;
        d->CellChanged();
        return;
    }
    const QString text = value.trimmed().toString();
    qint64 scaled = 0;
    bool flag = false;
    double real = 0;
    bool ok = false;
    switch (c.type) {
    case FieldType::Integer:
    case FieldType::Decimal:
        if (DecimalTextToScaled(text, c.type == FieldType::Decimal ? c.scale : 0, scaled))
            return c.type == FieldType::Decimal ? SetScaled(row, field, scaled)
                                                : SetInt(row, field, scaled);
        break;
    case FieldType::Boolean:
        if (ParseBoolean(text, flag))
            return SetBool(row, field, flag);
        break;
    case FieldType::DateTime:
        if (IsoTextToOle(text, real))
            return SetDateTime(row, field, real);
        // Text that is no ISO date may still be a number of OLE days.
        [[fallthrough]];
    case FieldType::Float:
        real = text.toDouble(&ok);
        if (ok)
            return SetFloat(row, field, real);
        break;
    case FieldType::Text:
        break;
    }
    // Reached when the text cannot be read as the column's type: the old value is not kept, the
    // cell becomes null.
    SetNull(row, field);
}

void DataSet::SetTextUtf8(int row, int field, QByteArrayView utf8) {
    Column& c = d->columns[size_t(field)];
    // Only the other types need a QString, which SetText then parses.
    if (c.type != FieldType::Text) {
        SetText(row, field, QString::fromUtf8(utf8));
        return;
    }
    d->StoreUtf8(c, row, utf8);
    c.nulls[size_t(row)] = 0;
    d->CellChanged();
}

void DataSet::SetBool(int row, int field, bool value) {
    Column& c = d->columns[size_t(field)];
    // The same words TextOfVariant makes of a bool, so a bool key finds them in a Text column.
    if (c.type == FieldType::Text) {
        SetText(row, field, value ? u"True" : u"False");
        return;
    }
    SetInt(row, field, value ? 1 : 0);
}

void DataSet::SetDateTime(int row, int field, double oleDays) {
    Column& c = d->columns[size_t(field)];
    switch (c.type) {
    case FieldType::Text:
        SetText(row, field, OleToDisplayText(oleDays));
        return;
    case FieldType::Integer:
        // An Integer column keeps the whole days only: 45000.75 is stored as 45000.
        SetInt(row, field, Trunc(oleDays));
        return;
    default:
        SetFloat(row, field, oleDays);
    }
}

// Picks the setter by the variant's type, and that setter converts to the column's type. Whatever
// is not listed, strings among it, goes through its text.
void DataSet::SetValue(int row, int field, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        SetNull(row, field);
    else if (value.typeId() == QMetaType::Bool)
        SetBool(row, field, value.toBool());
    else if (IsIntegral(value))
        SetInt(row, field, value.toLongLong());
    else if (IsReal(value))
        SetFloat(row, field, value.toDouble());
    else if (IsDateLike(value))
        SetDateTime(row, field, DateLikeToOle(value));
    else
        SetText(row, field, value.toString());
}

void DataSet::SetNull(int row, int field) {
    // Only the flag is set and the old value stays in its slot, so readers have to look at nulls
    // first.
    d->columns[size_t(field)].nulls[size_t(row)] = 1;
    d->CellChanged();
}

int DataSet::FieldCount() const {
    return int(d->columns.size());
}

QString DataSet::FieldName(int field) const {
    return field >= 0 && field < FieldCount() ? d->columns[size_t(field)].name : QString();
}

// Unlike FieldName, this and FieldScale do not check the index: it must be that of an existing
// field.
FieldType DataSet::FieldTypeOf(int field) const {
    return d->columns[size_t(field)].type;
}

int DataSet::FieldScale(int field) const {
    return d->columns[size_t(field)].scale;
}

int DataSet::FieldIndex(const QString& name) const {
    return d->byName.value(name.trimmed().toCaseFolded(), -1);
}

int DataSet::PhysicalRowCount() const {
    return d->rows;
}

bool DataSet::IsNull(int row, int field) const {
    return d->columns[size_t(field)].nulls[size_t(row)] != 0;
}

QVariant DataSet::Value(int row, int field) const {
    const Column& c = d->columns[size_t(field)];
    if (c.nulls[size_t(row)])
        return QVariant();
    switch (c.type) {
    case FieldType::Integer:
        return QVariant(qlonglong(c.ints[size_t(row)]));
    case FieldType::Boolean:
        return QVariant(c.ints[size_t(row)] != 0);
    case FieldType::Decimal:
        // A double holds some 15 digits; ScaledValue gives the stored integer in full.
        return QVariant(ScaledToDouble(c.ints[size_t(row)], c.scale));
    case FieldType::Float:
        return QVariant(c.reals[size_t(row)]);
    case FieldType::DateTime:
        return QVariant(OleToDateTime(c.reals[size_t(row)]));
    case FieldType::Text:
        return QVariant(Impl::Text(c, row).toString());
    }
    return QVariant();
}

qint64 DataSet::IntValue(int row, int field) const {
    const Column& c = d->columns[size_t(field)];
    if (c.nulls[size_t(row)])
        return 0;
    qint64 value = 0;
    switch (c.type) {
    case FieldType::Integer:
    case FieldType::Boolean:
        return c.ints[size_t(row)];
    case FieldType::Decimal:
        // Goes through the decimal text, so that a Decimal becomes a whole number by the same
        // conversion as a Text cell.
        DecimalTextToScaled(ScaledToText(c.ints[size_t(row)], c.scale), 0, value);
        return value;
    case FieldType::Float:
        DoubleToScaled(c.reals[size_t(row)], 0, value);
        return value;
    case FieldType::DateTime:
        return Trunc(c.reals[size_t(row)]);
    case FieldType::Text:
        DecimalTextToScaled(Impl::Text(c, row).trimmed(), 0, value);
        return value;
    }
    return 0;
}

// Converts each Decimal column in place: 1250 at scale 2 becomes 12.5. Nulls keep their flag and
// get 0 as their real.
void DataSet::DecimalsToFloat() {
    for (Column& c : d->columns) {
        if (c.type != FieldType::Decimal)
            continue;
        c.reals.resize(c.ints.size());
        for (std::size_t row = 0; row < c.ints.size(); ++row)
            c.reals[row] = c.nulls[row] ? 0 : ScaledToDouble(c.ints[row], c.scale);
        // Only now may the integers and the scale go, as the loop above reads both.
        c.ints = {};
        c.type = FieldType::Float;
        c.scale = 0;
    }
    // The hashes of converted cells change from integers to the bits of doubles, so indexes built
    // before must not be used any longer.
    d->CellChanged();
}

double DataSet::FloatValue(int row, int field) const {
    const Column& c = d->columns[size_t(field)];
    if (c.nulls[size_t(row)])
        return 0;
    switch (c.type) {
    case FieldType::Integer:
    case FieldType::Boolean:
        return double(c.ints[size_t(row)]);
    case FieldType::Decimal:
        return ScaledToDouble(c.ints[size_t(row)], c.scale);
    case FieldType::Float:
    case FieldType::DateTime:
        return c.reals[size_t(row)];
    case FieldType::Text:
        // Text that is no number gives 0.
        return Impl::Text(c, row).trimmed().toDouble();
    }
    return 0;
}

QString DataSet::TextValue(int row, int field) const {
    const Column& c = d->columns[size_t(field)];
    // Null and empty text look alike to the caller; IsNull tells them apart.
    if (c.nulls[size_t(row)])
        return QString();
    switch (c.type) {
    case FieldType::Integer:
        return QString::number(c.ints[size_t(row)]);
    case FieldType::Boolean:
        return c.ints[size_t(row)] ? "True" : "False";
    case FieldType::Decimal:
        return ScaledToText(c.ints[size_t(row)], c.scale);
    case FieldType::Float:
        return FloatToStr(c.reals[size_t(row)]);
    case FieldType::DateTime:
        return OleToDisplayText(c.reals[size_t(row)]);
    case FieldType::Text:
        return Impl::Text(c, row).toString();
    }
    return QString();
}

qint64 DataSet::ScaledValue(int row, int field) const {
    const Column& c = d->columns[size_t(field)];
    // The integer as stored, 1250 for 12.5 at scale 2; FieldScale says how to read it. Null cells
    // and columns without integers give 0.
    return c.nulls[size_t(row)] || !c.UsesInts() ? 0 : c.ints[size_t(row)];
}

QStringView DataSet::TextView(int row, int field) const {
    const Column& c = d->columns[size_t(field)];
    if (c.type != FieldType::Text || c.nulls[size_t(row)])
        return {};
    return Impl::Text(c, row);
}

// Hands out raw pointers for loops over a column; they hold only until the column grows or its
// text is written. Decimal, Float and DateTime fields get nothing but the null flags here, so
// their values have to be read through data and field.
DataSet::FieldCells DataSet::Cells(int field) const {
    const Column& c = d->columns[size_t(field)];
    FieldCells cells;
    cells.data = this;
    cells.field = field;
    cells.nulls = c.nulls.data();
    if (c.type == FieldType::Integer || c.type == FieldType::Boolean)
        cells.ints = c.ints.data();
    if (c.type == FieldType::Text) {
        cells.texts = c.texts.data();
        cells.chars = c.chars.data();
    }
    return cells;
}

int DataSet::RecordCount() const {
    d->EnsureOrder();
    return int(d->order.size());
}

int DataSet::RowAt(int position) const {
    d->EnsureOrder();
    // Next, Prior, First and SetRecNo rely on the -1 for a position out of range to notice the
    // ends.
    return position >= 0 && position < int(d->order.size()) ? d->order[size_t(position)] : -1;
}

int DataSet::PositionOf(int row) const {
    d->EnsureOrder();
    return row >= 0 && row < d->rows ? d->positions[size_t(row)] : -1;
}

// Counts from 1, with 0 for no current row. CurrentRow has brought the order up to date, so
// positions can be read directly.
int DataSet::RecNo() const {
    const int row = CurrentRow();
    return row < 0 ? 0 : d->positions[size_t(row)] + 1;
}

bool DataSet::SetRecNo(int recNo) {
    const int row = RowAt(recNo - 1);
    if (row < 0)
        return false;
    return GotoBookmark(row);
}

void DataSet::First() {
    const int row = RowAt(0);
    const bool moved = row != d->current;
    d->current = row;
    // The flags are settled before the signal, so a listener sees the final state.
    d->bof = true;
    d->eof = row < 0;
    if (moved)
        emit currentChanged();
}

void DataSet::Next() {
    const int position = RecNo(); // 0-based position of the next row
    const int row = RowAt(position);
    // At the last row the current row stays and only eof is raised. From the first of 3 rows, two
    // calls reach the third row with eof still false, and the next call sets it, so a loop until
    // Eof visits each row once.
    if (row < 0) {
        d->eof = true;
        return;
    }
    d->current = row;
    d->bof = d->eof = false;
    emit currentChanged();
}

void DataSet::Prior() {
    // RecNo counts from 1: record 3 has position 2, and the one before it position 1. At the first
    // record this gives -1, which RowAt refuses, and only bof is raised.
    const int position = RecNo() - 2;
    const int row = RowAt(position);
    if (row < 0) {
        d->bof = true;
        return;
    }
    d->current = row;
    d->bof = d->eof = false;
    emit currentChanged();
}

void DataSet::Last() {
    const int row = RowAt(RecordCount() - 1);
    const bool moved = row != d->current;
    d->current = row;
    // eof is raised at once here, whereas Next arrives at the last row with eof still false.
    d->eof = true;
    d->bof = row < 0;
    if (moved)
        emit currentChanged();
}

bool DataSet::Eof() const {
    // A pending rebuild can move the current row and change the flags, so it has to run before
    // they are read.
    d->EnsureOrder();
    return d->eof || d->order.empty();
}

bool DataSet::Bof() const {
    d->EnsureOrder();
    return d->bof || d->order.empty();
}

int DataSet::CurrentRow() const {
    d->EnsureOrder();
    return d->current;
}

QVariant DataSet::FieldValue(const QString& name) const {
    const int field = FieldIndex(name);
    const int row = CurrentRow();
    return field < 0 || row < 0 ? QVariant() : Value(row, field);
}

bool DataSet::SetFilter(const QString& expression, QString* error) {
    std::unique_ptr<DataSetFilter> filter;
    if (!expression.trimmed().isEmpty()) {
        // Parsed into a local first: a bad expression returns with the old filter and order still
        // in force.
        filter = DataSetFilter::Parse(expression, *this, error);
        if (!filter)
            return false;
    }
    // Also finishes a pending rebuild under the old filter, so the comparison below sees only what
    // the new one changes.
    const int before = CurrentRow();
    d->filter = std::move(filter);
    d->filterText = d->filter ? expression : QString();
    d->Rebuild();
    // Sent before currentChanged, so views have heard of the new order by the time they are told
    // of another current row.
    emit orderChanged();
    if (d->current != before)
        emit currentChanged();
    return true;
}

QString DataSet::Filter() const {
    return d->filterText;
}

bool DataSet::SetSort(const QString& order, QString* error) {
    // Collected apart from sortKeys, so an unknown field halfway through leaves the old sort in
    // force.
    std::vector<SortKey> keys;
    if (!order.trimmed().isEmpty()) {
        for (const QString& piece : order.split(u',')) {
            QString name = piece.trimmed();
            SortKey key;
            const QString upper = name.toUpper();
            // The space belongs to the test, so a field named CODEDESC is not cut. "[Unit Price]
            // DESC" loses its last 5 characters, then the brackets, and sorts Unit Price
            // descending.
            if (upper.endsWith(" DESC")) {
                key.descending = true;
                name.chop(5);
            } else if (upper.endsWith(" ASC")) {
                name.chop(4);
            }
            name = name.trimmed();
            if (name.startsWith(u'[') && name.endsWith(u']') && name.size() >= 2)
                name = name.mid(1, name.size() - 2);
            key.field = FieldIndex(name);
            if (key.field < 0) {
                if (error)
                    *error =
                        QString("Bad sort order \"%1\": unknown field \"%2\"").arg(order, name);
                return false;
            }
            keys.push_back(key);
        }
    }
    const int before = CurrentRow();
    d->sortKeys = std::move(keys);
    d->sortText = d->sortKeys.empty() ? QString() : order.trimmed();
    d->Rebuild();
    emit orderChanged();
    if (d->current != before)
        emit currentChanged();
    return true;
}

QString DataSet::Sort() const {
    return d->sortText;
}

int DataSet::FindRow(const QStringList& fields, const QVariantList& values) const {
    // Resolves the names anew on each call, while the index itself stays with the data set. For
    // many lookups on the same fields a kept KeyLookup saves that work.
    return KeyLookup(*this, fields).Find(values);
}

struct DataSet::KeyLookup::State {
    std::vector<int> fields;            // empty when a field is unknown
    // As lookups share this buffer, one KeyLookup must not be used from two threads at once.
    mutable std::vector<KeyValue> keys; // refilled by every lookup
    // Owned by the data set and valid only while epoch equals its indexEpoch.
    mutable const KeyIndex* index = nullptr;
    mutable quint64 epoch = 0;
};

// Holds a reference, so the data set must outlive the lookup.
DataSet::KeyLookup::KeyLookup(const DataSet& data, const QStringList& fields)
    : data(data), s(std::make_unique<State>()) {
    for (const QString& name : fields) {
        const int field = data.FieldIndex(name);
        if (field < 0) {
            // One unknown name empties the list, so every lookup answers -1 instead of matching on
            // the known fields alone.
            s->fields.clear();
            break;
        }
        s->fields.push_back(field);
    }
    s->keys.resize(s->fields.size());
}

DataSet::KeyLookup::~KeyLookup() = default;

int DataSet::KeyLookup::FieldCount() const {
    return int(s->fields.size());
}

int DataSet::KeyLookup::Find(const QVariantList& values) const {
    return size_t(values.size()) == s->fields.size() ? Lookup(values.constData()) : -1;
}

int DataSet::KeyLookup::FindOne(const QVariant& value) const {
    // Passes the value's address as a list of one, without building a list.
    return s->fields.size() == 1 ? Lookup(&value) : -1;
}

int DataSet::KeyLookup::Lookup(const QVariant* values) const {
    if (s->fields.empty())
        return -1;
    quint64 hash = 0;
    // Comes first, so a value that no cell can equal costs neither a rebuild nor an index.
    if (!data.d->MakeKeys(s->fields, values, s->keys.data(), hash))
        return -1;
    // FindKeys reads positions, which must match the present filter and sort.
    data.d->EnsureOrder();
    // The index stays in place until the data set drops its indexes.
    if (!s->index || s->epoch != data.d->indexEpoch) {
        s->index = &data.d->IndexFor(s->fields);
        s->epoch = data.d->indexEpoch;
    }
    return data.d->FindKeys(*s->index, s->fields, s->keys.data(), hash);
}

bool DataSet::Locate(const QStringList& fields, const QVariantList& values) {
    const int row = FindRow(fields, values);
    return row >= 0 && GotoBookmark(row);
}

DataSet::Bookmark DataSet::GetBookmark() const {
    // A bookmark is the physical row, so it stays good through new sorts and filters.
    return CurrentRow();
}

bool DataSet::GotoBookmark(Bookmark bookmark) {
    // A row the filter hides has no position and cannot become current.
    if (PositionOf(bookmark) < 0)
        return false;
    const bool moved = bookmark != d->current;
    d->current = bookmark;
    // Both flags are cleared even when the row is the first or the last, unlike after First and
    // Last.
    d->bof = d->eof = false;
    if (moved)
        emit currentChanged();
    return true;
}

void DataSet::SetDisplayFormat(int field, const QString& format) {
    if (field >= 0 && field < FieldCount())
        d->columns[size_t(field)].format = format;
}

QString DataSet::DisplayFormat(int field) const {
    return field >= 0 && field < FieldCount() ? d->columns[size_t(field)].format : QString();
}

QString DataSet::DisplayText(int row, int field) const {
    const Column& c = d->columns[size_t(field)];
    if (c.nulls[size_t(row)] || c.format.isEmpty())
        return TextValue(row, field);
    switch (c.type) {
    case FieldType::Integer:
    case FieldType::Decimal:
    case FieldType::Float:
        return FormatFloat(c.format, FloatValue(row, field));
    case FieldType::Boolean: {
        const QStringList texts = c.format.split(u';');
        // The format holds the text for true, then the one for false, as in "Yes;No". Without a
        // second part false shows as empty, since QStringList::value gives an empty string past
        // the end.
        return c.ints[size_t(row)] ? texts.value(0) : texts.value(1);
    }
    case FieldType::DateTime:
        return OleToDateTime(c.reals[size_t(row)]).toString(c.format);
    // A format set on a Text field has no effect.
    case FieldType::Text:
        break;
    }
    return TextValue(row, field);
}
