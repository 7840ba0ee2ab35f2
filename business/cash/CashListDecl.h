#pragma once

#include "business/cash/CashTypeTable.h"
#include "business/engine/TATypeDecl.h"

// The cash journal list of a type: ten shared columns, the variant's column (the transfer
// fee or the return-principal flag; none for the plain variant) and the own account, with
// the amount formats. It reads no system parameter.
TAListDecl CashListDecl(const CashTypeRow& row);
