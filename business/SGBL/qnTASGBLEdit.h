#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 申购补录 (supplementary subscription) record, and its entry functions.
class TTASGBLEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(SGBL, InsertItem_TASGBL, EditItem_TASGBL, VerifyItem_TASGBL)
};
RIVIRU_SHOW(SGBL, ShowAddTASGBL, ShowEditTASGBL, ShowViewTASGBL, ShowVerifyTASGBL);
