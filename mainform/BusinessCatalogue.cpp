#include "mainform/BusinessCatalogue.h"

const BusinessCatalogue& TABusinessCatalogue() {
    static const BusinessCatalogue catalogue = [] {
        BusinessCatalogue entries;
        for (const BusinessRegistryRow& row : BusinessRegistry())
            entries.append({row.group, row.type.displayName, row.type.code, row.create});
        return entries;
    }();
    return catalogue;
}
