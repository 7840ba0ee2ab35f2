/*
 * Copies the type part of each registry row into a static list on first use; lookups hand out
 * pointers into that list, which callers must not delete.
 */
#include "business/common/BusinessType.h"

#include "business/registry/BusinessRegistry.h"

const QList<BusinessType>& BusinessTypes() {
    static const QList<BusinessType> types = [] {
        QList<BusinessType> listed;
        for (const BusinessRegistryRow& row : BusinessRegistry())
            listed.append(row.type);
        return listed;
    }();
    return types;
}

const BusinessType* FindBusinessType(const QString& code) {
    for (const BusinessType& type : BusinessTypes())
        if (type.code == code)
            return &type;
    return nullptr;
}
