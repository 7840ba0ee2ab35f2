#pragma once

#include "business/engine/TATypeClasses.h"

// The list of 认申购期利息返还 records, and its creation function.
class TBaseTARSGLXFHFrame : public TTAListFrame {
    Q_OBJECT
    RIVIRU_TA_FRAME(RSGLXFH)
};
RIVIRU_TA_CREATE(RSGLXFH, CreateTARSGLXFHFrame);
