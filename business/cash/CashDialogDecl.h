#pragma once

#include "business/cash/CashTypeTable.h"
#include "business/engine/TATypeDecl.h"

// The cash journal dialog of a type, captions built from displayName: twelve inputs in six
// rows (eleven in the plain variant), their item pairs, the add and edit attributes, the
// required fields and the variant's layout rules.
TADialogDecl CashDialogDecl(const CashTypeRow& row, const QString& displayName);
