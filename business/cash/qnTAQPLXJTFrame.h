#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 清盘期利息计提 records, and its creation function.
class TBaseTAQPLXJTFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(QPLXJT)
};
RIVIRU_TA_CREATE(QPLXJT, CreateTAQPLXJTFrame);
