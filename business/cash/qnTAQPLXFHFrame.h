#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 清盘期利息返还 records, and its creation function.
class TBaseTAQPLXFHFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(QPLXFH)
};
RIVIRU_TA_CREATE(QPLXFH, CreateTAQPLXFHFrame);
