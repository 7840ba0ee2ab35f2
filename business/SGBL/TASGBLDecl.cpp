/*
 * Derives the supplementary type from TASGType() once, so changes to that base carry over.
 */
#include "business/SGBL/TASGBLDecl.h"

#include "business/SG/TASGDecl.h"
#include "business/engine/TASupplementary.h"

const TATypeDecl& TASGBLType() {
    static const TATypeDecl type = SupplementaryOf(
        TASGType(), {"SGBL", "申购补录", "补录完成\n日期", 350, true, "原确认日期"});
    return type;
}
