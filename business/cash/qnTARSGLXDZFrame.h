#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 认申购利息到账 records, and its creation function.
class TBaseTARSGLXDZFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(RSGLXDZ)
};
RIVIRU_TA_CREATE(RSGLXDZ, CreateTARSGLXDZFrame);
