#pragma once

#include "platform/hostlib/VariantUtils.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// The ids of the rows chosen in a list frame's multiple selection, in the order they joined.
// An id is held once; membership is a hash lookup, so painting a million selected rows costs
// what painting ten does. Ids compare by value: 5 added as int is found as 5.0, and a key of
// several fields (a QVariantList) compares element by element.
//
// Beside each id the selection keeps the physical row of the shown data set that holds it,
// when the owner knows it (-1 otherwise), so that walks over a large selection need not look
// every id up again. The owner gives the rows anew whenever the data set is reloaded.
class TListSelection {
public:
    int Count() const { return items.Count(); }
    bool IsEmpty() const { return items.Count() == 0; }
    QVariant Get(int index) const { return items.Get(index); } // invalid outside
    // The id's physical row, -1 when not known or outside.
    int Row(int index) const {
        return index >= 0 && size_t(index) < rows.size() ? rows[size_t(index)] : -1;
    }
    const TVariantList& List() const { return items; }

    bool Contains(const QVariant& id) const;
    // A Null id or one already held is not added.
    void Add(const QVariant& id, int row = -1);
    void Remove(const QVariant& id);
    void Toggle(const QVariant& id, int row = -1);
    void Clear();
    // Drops the ids the test answers true for, asking from the last id to the first; the
    // others keep their order.
    void RemoveIf(const std::function<bool(const QVariant&)>& drop);
    // The same with the rows anew: rowOf answers each id's row, a negative one dropping it.
    void Resolve(const std::function<int(const QVariant&)>& rowOf);

private:
    TVariantList items;
    std::vector<int> rows; // physical row of each item, same order
    QStringList keys;      // IdKey of each item, same order
    QSet<QString> held;
};

// No record: an invalid or null variant.
bool IsNullID(const QVariant& id);
// A text that is equal for ids that are equal by value.
QString IdKey(const QVariant& id);
