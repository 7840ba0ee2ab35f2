#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 支付代理收付费 records, and its creation function.
class TBaseTADLSFFFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(DLSFF)
};
RIVIRU_TA_CREATE(DLSFF, CreateTADLSFFFrame);
