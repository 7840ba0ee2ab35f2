#pragma once

#include "business/engine/TATypeDecl.h"

// 申购: subscription after the offering period.
const TATypeDecl& TASGType();
