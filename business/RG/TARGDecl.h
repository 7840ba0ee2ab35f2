#pragma once

#include "business/engine/TATypeDecl.h"

// 认购: subscription in the offering period.
const TATypeDecl& TARGType();
