#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 分红款支付 records, and its creation function.
class TBaseTAFHKZFFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(FHKZF)
};
RIVIRU_TA_CREATE(FHKZF, CreateTAFHKZFFrame);
