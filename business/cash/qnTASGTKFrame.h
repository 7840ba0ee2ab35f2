#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 申购退款 records, and its creation function.
class TBaseTASGTKFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(SGTK)
};
RIVIRU_TA_CREATE(SGTK, CreateTASGTKFrame);
