#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 认购费支付 records, and its creation function.
class TBaseTARGFZFFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(RGFZF)
};
RIVIRU_TA_CREATE(RGFZF, CreateTARGFZFFrame);
