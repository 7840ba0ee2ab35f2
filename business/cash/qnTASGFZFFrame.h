#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 申购费支付 records, and its creation function.
class TBaseTASGFZFFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(SGFZF)
};
RIVIRU_TA_CREATE(SGFZF, CreateTASGFZFFrame);
