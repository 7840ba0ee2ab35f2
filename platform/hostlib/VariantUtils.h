#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

// Ordered values, such as the ids of the selected records. Values compare as
// VarCompareValue does, so the id 5 is found whether it was added as int, qint64 or 5.0, and
// a multi-field id (a list of key values) by its values.
class TVariantList {
public:
    int Add(const QVariant& value);           // index of the new value
    void Delete(int index);                   // an index outside the list does nothing
    QVariant Get(int index) const;            // invalid outside the list
    int IndexOf(const QVariant& value) const; // -1 when absent
    int Count() const;
    void Clear();
    const QVariantList& Items() const { return items; }

private:
    QVariantList items;
};

// The pieces of a text between separators, in order; empty pieces are kept, an empty text
// has none. An empty separator gives the whole text as one piece.
QStringList StrToArray(const QString& text, const QString& separator);

QVariant IIF(bool condition, const QVariant& whenTrue, const QVariant& whenFalse);

// 0 when equal, below 0 when a < b, above 0 when a > b. Null is below every value; numbers
// (and texts that read as numbers, when compared with a number) by value; dates by time;
// lists (multi-field ids) element by element, a list that is the start of a longer one below
// it, any list above every single value; anything else as text, with regard to case.
int VarCompareValue(const QVariant& a, const QVariant& b);

// The value of a name/value list element "name=value"; empty when it has no "=".
QString GetVarValue(const QString& element);

// Sorts in place by a comparison answering like VarCompareValue; equal values keep their order.
using VarCompareFunc = std::function<int(const QVariant&, const QVariant&)>;
void doListSort(QVariantList& list, const VarCompareFunc& compare = VarCompareValue);
