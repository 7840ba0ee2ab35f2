#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 认购款到账 records, and its creation function.
class TBaseTARGKDZFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(RGKDZ)
};
RIVIRU_TA_CREATE(RGKDZ, CreateTARGKDZFrame);
