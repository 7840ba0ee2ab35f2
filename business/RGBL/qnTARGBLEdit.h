#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 认购补录 (supplementary offering-period subscription) record, and its entry
// functions.
class TTARGBLEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(RGBL, InsertItem_TARGBL, EditItem_TARGBL, VerifyItem_TARGBL)
};
RIVIRU_SHOW(RGBL, ShowAddTARGBL, ShowEditTARGBL, ShowViewTARGBL, ShowVerifyTARGBL);
