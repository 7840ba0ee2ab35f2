#pragma once

#include "business/engine/TATypeDecl.h"

// 份额转资本公积: a beneficiary's shares converted into capital reserve.
const TATypeDecl& TAFEZZBGJType();
