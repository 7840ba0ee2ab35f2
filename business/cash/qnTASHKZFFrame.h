#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 赎回款支付 records, and its creation function.
class TBaseTASHKZFFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(SHKZF)
};
RIVIRU_TA_CREATE(SHKZF, CreateTASHKZFFrame);
