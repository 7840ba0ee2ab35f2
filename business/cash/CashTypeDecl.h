#pragma once

#include "business/engine/TATypeDecl.h"

// The declaration of a cash type, built once from its table row; a code without a row is a
// programming error.
const TATypeDecl& CashTypeDecl(const QString& code);
