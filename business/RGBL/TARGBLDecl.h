#pragma once

#include "business/engine/TATypeDecl.h"

// 认购补录: offering-period subscriptions entered after the fact, with their completion date.
const TATypeDecl& TARGBLType();
