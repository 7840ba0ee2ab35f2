#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 收益权转让 (transfer of income rights) records, and its creation function.
class TBaseTASYQZRFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(SYQZR)
};
RIVIRU_TA_CREATE(SYQZR, CreateTASYQZRFrame);
