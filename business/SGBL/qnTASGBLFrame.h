#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 申购补录 (supplementary subscription) records, and its creation function.
class TBaseTASGBLFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(SGBL)
};
RIVIRU_TA_CREATE(SGBL, CreateTASGBLFrame);
