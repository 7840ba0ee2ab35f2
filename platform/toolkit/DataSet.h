#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <memory>
#include <vector>

enum class FieldType { Integer, Float, Decimal, Text, DateTime, Boolean };

struct DataSetColumn;

// A text cell: a slice of its column's character buffer.
struct DataSetTextCell {
    quint32 start = 0;
    quint32 length = 0;
};

// An in-memory table of typed columns with a cursor, a row filter, a stable sort order and
// a key lookup, shaped after the data sets the list frames and dialogs work with.
//
// Rows have a fixed physical index (their order of loading). Filter and sort never move
// rows: they build a permutation, the "current order", in which record numbers run 1..N.
// Field names match without regard to case. Cells are stored per column, typed; Null is a
// flag per cell. Date-times are OLE day numbers (days since 1899-12-30, time as fraction).
class DataSet : public QObject {
    Q_OBJECT
public:
    using Bookmark = int; // physical row, -1 = none

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // Schema and loading. Declare every field first, then append rows and set their cells.
    int AddField(const QString& name, FieldType type, int scale = 0);
    void Reserve(int rows);
    int AppendRow();           // physical row index; every cell starts Null
    int AppendRows(int count); // the first new physical row; every cell starts Null
    void SetInt(int row, int field, qint64 value);
    void SetFloat(int row, int field, double value);
    void SetText(int row, int field, QStringView value);
    void SetTextUtf8(int row, int field, QByteArrayView utf8); // decoded straight into place
    void SetBool(int row, int field, bool value);
    void SetDateTime(int row, int field, double oleDays);
    void SetValue(int row, int field, const QVariant& value); // Null for an invalid QVariant
    void SetScaled(int row, int field, qint64 scaled);        // Decimal field, units of 10^-scale
    void SetNull(int row, int field);

    // Turns every Decimal field into a Float field holding the nearest double of each cell,
    // for views whose numbers are floating point whatever the source delivers.
    void DecimalsToFloat();

    int FieldCount() const;
    QString FieldName(int field) const;
    FieldType FieldTypeOf(int field) const;
    int FieldScale(int field) const;
    int FieldIndex(const QString& name) const; // -1 when absent

    // Cells by physical row.
    int PhysicalRowCount() const;
    bool IsNull(int row, int field) const;
    QVariant Value(int row, int field) const; // invalid QVariant for Null
    qint64 IntValue(int row, int field) const;
    double FloatValue(int row, int field) const;
    QString TextValue(int row, int field) const; // the value as text; empty for Null
    // Without conversion: a Decimal cell in units of 10^-scale, a Text cell without copying.
    qint64 ScaledValue(int row, int field) const;
    QStringView TextView(int row, int field) const; // empty unless a Text cell

    // One field's cells read inline, for loops over many rows: each answers as the data
    // set's function of the same name. Valid while the data set lives and gets no rows or
    // fields.
    class FieldCells {
    public:
        bool IsNull(int row) const { return nulls[row] != 0; }
        qint64 IntValue(int row) const {
            if (!ints)
                return data->IntValue(row, field); // a conversion: out of line
            return nulls[row] ? 0 : ints[row];
        }
        QStringView TextView(int row) const {
            if (!texts || nulls[row])
                return {};
            return QStringView(chars + texts[row].start, qsizetype(texts[row].length));
        }

    private:
        friend class DataSet;
        const DataSet* data = nullptr;
        int field = -1;
        const quint8* nulls = nullptr;
        const qint64* ints = nullptr; // Integer and Boolean fields
        const DataSetTextCell* texts = nullptr;
        const char16_t* chars = nullptr;
    };
    FieldCells Cells(int field) const; // an existing field

    // The current order: filter and sort applied.
    int RecordCount() const;
    int RowAt(int position) const; // physical row at 0-based position, -1 outside
    int PositionOf(int row) const; // 0-based position of a physical row, -1 if filtered out
    bool IsEmpty() const { return RecordCount() == 0; }

    // Cursor over the current order.
    int RecNo() const; // 1..RecordCount, 0 when empty
    bool SetRecNo(int recNo);
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    int CurrentRow() const;                         // physical row, -1 when none
    QVariant FieldValue(const QString& name) const; // current row; invalid for Null or unknown

    // Row filter: "l_xgbz>0", "l_xgbz=0", comparisons of a field with a number or quoted text
    // (=, <>, <, <=, >, >=) joined by AND / OR. An empty text clears it. A bad text is refused
    // with a message and leaves the filter as it was. Text compares without regard to case;
    // True / False stand for 1 / 0; a Null cell satisfies no comparison (not even "<>").
    // The current row stays current while it passes, else the first row becomes current.
    bool SetFilter(const QString& expression, QString* error = nullptr);
    QString Filter() const;

    // Sort order "FIELD ASC" / "FIELD DESC" (one or more, joined by ","); "" = load order.
    // Stable; Null sorts first ascending, last descending; text without regard to case,
    // Chinese in pinyin order after Latin text and digits.
    // A bad text is refused and leaves the order as it was. The current row stays current.
    bool SetSort(const QString& order, QString* error = nullptr);
    QString Sort() const;

    // First row of the current order whose key fields equal the values (text without regard
    // to case, numbers by value). Uses an index per field list, built on first use. A value
    // is read as its field's type: 5, 5.0 and "5" find the integer, decimal or float 5; on a
    // text field 5 finds "5" (not "5.0"); 5.5 finds no integer; an invalid QVariant finds Null.
    int FindRow(const QStringList& fields, const QVariantList& values) const; // physical, -1
    bool Locate(const QStringList& fields, const QVariantList& values);       // moves the cursor

    // FindRow on fixed key fields, resolved once, for many lookups in a row (a batch walks
    // every selected id). Shares the data set's index; a lookup of a number allocates
    // nothing. Unknown fields or none give a lookup that finds nothing. It must not outlive
    // the data set; changes to the data set between lookups are seen.
    class KeyLookup {
    public:
        KeyLookup(const DataSet& data, const QStringList& fields);
        ~KeyLookup();
        KeyLookup(const KeyLookup&) = delete;
        KeyLookup& operator=(const KeyLookup&) = delete;

        int FieldCount() const;                     // 0 when the lookup finds nothing
        int Find(const QVariantList& values) const; // physical row, -1, as FindRow
        int FindOne(const QVariant& value) const;   // the same for a one-field key

    private:
        int Lookup(const QVariant* values) const; // one value per field

        struct State;
        const DataSet& data;
        std::unique_ptr<State> s;
    };

    Bookmark GetBookmark() const;
    bool GotoBookmark(Bookmark bookmark); // false when the row is not in the current order

    // Display format per field; DisplayText applies it: numbers through FormatFloat
    // ("#,##0.00" and the like), date-times as QDateTime::toString formats, Booleans as
    // "true text;false text". Without one: TextValue (dates "yyyy-MM-dd[ HH:mm:ss]",
    // Booleans "True"/"False", numbers in their shortest text). Null shows "".
    void SetDisplayFormat(int field, const QString& format);
    QString DisplayFormat(int field) const;
    QString DisplayText(int row, int field) const;

signals:
    void orderChanged();   // filter or sort changed the current order
    void currentChanged(); // the cursor moved

private:
    friend class DataSetLoader;
    // The loader writes cells straight into the columns, then tells how many rows it added.
    std::vector<DataSetColumn>& Columns();
    void RowsAdded(int count);

    struct Impl;
    std::unique_ptr<Impl> d;
};

using DataSetPtr = std::shared_ptr<DataSet>;
