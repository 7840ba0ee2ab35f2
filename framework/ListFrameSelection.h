#pragma once

#include "platform/hostlib/VariantUtils.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The ids of the rows chosen in a list frame's multiple selection, in the order they joined.
// An id is held once; membership is a hash lookup, so painting a million selected rows costs
// what painting ten does. Ids compare by value: 5 added as int is found as 5.0, and a key of
// several fields (a QVariantList) compares element by element.
class TListSelection {
public:
    int Count() const { return items.Count(); }
    bool IsEmpty() const { return items.Count() == 0; }
    QVariant Get(int index) const { return items.Get(index); } // invalid outside
    const TVariantList& List() const { return items; }

    bool Contains(const QVariant& id) const;
    // A Null id or one already held is not added.
    void Add(const QVariant& id);
    void Remove(const QVariant& id);
    void Toggle(const QVariant& id);
    void Clear();
    // Drops the ids the test answers true for, asking from the last id to the first; the
    // others keep their order.
    void RemoveIf(const std::function<bool(const QVariant&)>& drop);

private:
    TVariantList items;
    QStringList keys; // IdKey of each item, same order
    QSet<QString> held;
};

// No record: an invalid or null variant.
bool IsNullID(const QVariant& id);
// A text that is equal for ids that are equal by value.
QString IdKey(const QVariant& id);
