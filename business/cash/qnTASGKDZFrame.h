#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 申购款到账 records, and its creation function.
class TBaseTASGKDZFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(SGKDZ)
};
RIVIRU_TA_CREATE(SGKDZ, CreateTASGKDZFrame);
