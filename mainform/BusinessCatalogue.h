#pragma once

#include "business/registry/BusinessRegistry.h"

#include <QList>
#include <QString>

// One business type as the navigation tree offers it.
struct BusinessCatalogueEntry {
    QString groupPath; // group captions joined by "|", outermost first; empty: top level
    QString caption;   // the tree text
    QString code;      // "SG"
    CreateFrameFunc create = nullptr; // null: the type is not offered
};
using BusinessCatalogue = QList<BusinessCatalogueEntry>;

// The 21 business types in tree order.
const BusinessCatalogue& TABusinessCatalogue();
