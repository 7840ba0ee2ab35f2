#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 认购退款 records, and its creation function.
class TBaseTARGTKFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(RGTK)
};
RIVIRU_TA_CREATE(RGTK, CreateTARGTKFrame);
