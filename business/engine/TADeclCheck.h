#pragma once

#include "business/engine/TATypeDecl.h"

#include <QStringList>

// The faults of a declaration, one text each; empty when it is sound. Checks that the code
// names a business type, control names are unique, every control is of a kind a dialog
// creates, every name a table uses is a declared control, the role controls have their
// kinds, the first pair loads the book, and every request source reads a control of a kind
// it can read. The dialog runs it when it is built: a declaration with faults opens none.
QStringList CheckTypeDecl(const TATypeDecl& type);
