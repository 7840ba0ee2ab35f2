#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 赎回费支付 records, and its creation function.
class TBaseTASHFZFFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(SHFZF)
};
RIVIRU_TA_CREATE(SHFZF, CreateTASHFZFFrame);
