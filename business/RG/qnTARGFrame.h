#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 认购 (offering-period subscription) records, and its creation function.
class TBaseTARGFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(RG)
};
RIVIRU_TA_CREATE(RG, CreateTARGFrame);
