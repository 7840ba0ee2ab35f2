#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 认购补录 (supplementary offering-period subscription) records, and its creation
// function.
class TBaseTARGBLFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(RGBL)
};
RIVIRU_TA_CREATE(RGBL, CreateTARGBLFrame);
