#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 申购 (subscription) records, and its creation function.
class TBaseTASGFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(SG)
};
RIVIRU_TA_CREATE(SG, CreateTASGFrame);
