/*
 * Compares loosely typed values and offers a list, splitting helpers and a sort around them.
 * VarCompareValue sets the order: null lowest, then single values, then lists, which CompareLists
 * handles by calling back into it for each pair of elements. TVariantList::IndexOf searches by the
 * same order and not by type, so the text "5" is found by the number 5. doListSort uses whatever
 * comparison the caller passes.
 */
#include "platform/hostlib/VariantUtils.h"

#include "platform/toolkit/ValueText.h"

#include <QDateTime>

#include <algorithm>

namespace {

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool IsInteger(const QVariant& v) {
    return IsNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

bool IsDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

bool AsNumber(const QVariant& v, long double& number) {
    if (IsNumber(v)) {
        // Unsigned 64-bit values are read on their own, since toLongLong would turn those above
        // the signed range negative.
        number = v.typeId() == QMetaType::ULongLong ? (long double)v.toULongLong()
                 : IsInteger(v)                     ? (long double)v.toLongLong()
                                                    : (long double)v.toDouble();
        return true;
    }
    if (IsDate(v)) {
        number =
            v.typeId() == QMetaType::QDate ? DateToOle(v.toDate()) : DateTimeToOle(v.toDateTime());
        return true;
    }
    bool ok = false;
    number = v.toString().trimmed().toDouble(&ok);
    return ok;
}

template <typename T> int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool IsList(const QVariant& v) {
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

// Element by element; a list that is the start of the other is the lower.
int CompareLists(const QVariantList& a, const QVariantList& b) {
    // [1,2] comes before [1,2,0] by length, but [1,3] comes after it because the second elements
    // already decide.
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (const int order = VarCompareValue(a[i], b[i]); order != 0)
            return order;
    }
    return Order(a.size(), b.size());
}

} // namespace

int TVariantList::Add(const QVariant& value) {
    items.append(value);
    return int(items.size()) - 1;
}

void TVariantList::Delete(int index) {
    if (index >= 0 && index < items.size())
        items.removeAt(index);
}

// An index out of range gives an invalid QVariant, which looks the same as a stored invalid one;
// Count() tells them apart.
QVariant TVariantList::Get(int index) const {
    return index >= 0 && index < items.size() ? items[index] : QVariant();
}

int TVariantList::IndexOf(const QVariant& value) const {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (VarCompareValue(items[i], value) == 0)
            return int(i);
    }
    return -1;
}

int TVariantList::Count() const {
    return int(items.size());
}

void TVariantList::Clear() {
    items.clear();
}

QStringList StrToArray(const QString& text, const QString& separator) {
    if (text.isEmpty())
        return {};
    // Splitting on an empty separator would cut the text at every character, so it is returned
    // whole.
    if (separator.isEmpty())
        return {text};
    return text.split(separator, Qt::KeepEmptyParts);
}

QVariant IIF(bool condition, const QVariant& whenTrue, const QVariant& whenFalse) {
    return condition ? whenTrue : whenFalse;
}

int VarCompareValue(const QVariant& a, const QVariant& b) {
    const bool nullA = !a.isValid() || a.isNull();
    const bool nullB = !b.isValid() || b.isNull();
    // A null on the left alone gives 0 - 1 = -1, on the right alone 1, and two nulls are equal.
    if (nullA || nullB)
        return int(nullB) - int(nullA);
    if (IsList(a) || IsList(b)) {
        if (IsList(a) && IsList(b))
            return CompareLists(a.toList(), b.toList());
        return int(IsList(a)) - int(IsList(b)); // a single value before any list
    }
    // Integers are compared exactly, without the rounding a floating type can bring to large
    // values. Unsigned 64-bit values go the long double way below because they may not fit
    // toLongLong.
    if (IsInteger(a) && IsInteger(b) && a.typeId() != QMetaType::ULongLong &&
        b.typeId() != QMetaType::ULongLong)
        return Order(a.toLongLong(), b.toLongLong());
    if (IsNumber(a) || IsNumber(b) || IsDate(a) || IsDate(b)) {
        long double x = 0, y = 0;
        // If one side does not convert, the pair falls through to text: "abc" against 5 compares
        // "abc" with "5" and gives 1.
        if (AsNumber(a, x) && AsNumber(b, y))
            return Order(x, y);
    }
    return Order(a.toString(), b.toString());
}

QString GetVarValue(const QString& element) {
    // Only the first "=" separates, so "a=b=c" gives "b=c".
    const qsizetype equals = element.indexOf(u'=');
    return equals < 0 ? QString() : element.mid(equals + 1);
}

void doListSort(QVariantList& list, const VarCompareFunc& compare) {
    // Elements that compare as 0 keep their relative order. Only a negative result counts as
    // "before", so compare must be consistent when its arguments are swapped.
    std::stable_sort(list.begin(), list.end(), [&compare](const QVariant& a, const QVariant& b) {
        return compare(a, b) < 0;
    });
}
