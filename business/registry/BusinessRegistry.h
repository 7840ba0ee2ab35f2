#pragma once

#include "business/cash/CashTypeTable.h"
#include "business/common/BusinessType.h"
#include "business/engine/TAEntry.h"
#include "business/engine/TATypeDecl.h"

#include <QList>
#include <QString>

inline const QString kTAGroup = QStringLiteral("TA业务");
inline const QString kCashGroup = QStringLiteral("资金收付");

// Everything the module states about one business type, said once: the navigation tree,
// the type list, the cash table and the services read it from here.
struct BusinessRegistryRow {
    QString group; // group captions joined by "|", outermost first; empty: top level
    // Code, lb, tree caption (a cash type's dialogs build their captions from it too),
    // family and list service.
    BusinessType type;
    const TATypeDecl& (*declaration)() = nullptr;
    CreateFrameFunc create = nullptr; // null: the tree does not offer the type
    TAEntryFunctions entries = {};
    // Cash types: the shape of the list and dialog.
    CashVariant cashVariant = CashVariant::Plain;
    int flagColumnWidth = 0;
};

// The 21 types in tree order: the seven TA types, then the fourteen cash types.
const QList<BusinessRegistryRow>& BusinessRegistry();
// The row of that code (exact), or null.
const BusinessRegistryRow* FindRegistryRow(const QString& code);
// The declaration and the entry functions of a registered type; a code without a row is a
// programming error.
const TATypeDecl& TypeDeclOf(const QString& code);
const TAEntryFunctions& TypeEntriesOf(const QString& code);
