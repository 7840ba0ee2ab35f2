#pragma once

#include "business/engine/TATypeDecl.h"

// 分红再投资: dividends taken as new shares.
const TATypeDecl& TAFHZTType();
