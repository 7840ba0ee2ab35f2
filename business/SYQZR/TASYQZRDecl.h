#pragma once

#include "business/engine/TATypeDecl.h"

// 收益权转让: income-right shares passed from one beneficiary to another.
const TATypeDecl& TASYQZRType();
