#pragma once

#include "business/engine/TATypeDecl.h"

// 申购补录: subscriptions entered after the fact, with their completion date.
const TATypeDecl& TASGBLType();
