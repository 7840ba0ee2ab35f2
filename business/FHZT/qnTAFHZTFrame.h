#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 分红再投资 (dividend reinvestment) records, and its creation function.
class TBaseTAFHZTFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(FHZT)
};
RIVIRU_TA_CREATE(FHZT, CreateTAFHZTFrame);
