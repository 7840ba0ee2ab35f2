#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 份额转资本公积 (share transfer to capital reserve) records, and its creation
// function.
class TBaseTAFEZZBGJFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(FEZZBGJ)
};
RIVIRU_TA_CREATE(FEZZBGJ, CreateTAFEZZBGJFrame);
