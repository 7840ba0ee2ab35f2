/*
 * Derives the supplementary type from TARGType() once, so changes to that base carry over.
 */
#include "business/RGBL/TARGBLDecl.h"

#include "business/RG/TARGDecl.h"
#include "business/engine/TASupplementary.h"

const TATypeDecl& TARGBLType() {
    static const TATypeDecl type =
        SupplementaryOf(TARGType(), {"RGBL", "认购补录", "补录\n完成日期", 353, false, ""});
    return type;
}
