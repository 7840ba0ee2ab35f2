#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 认购 (offering-period subscription) record, and its entry functions.
class TTARGEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(RG, InsertItem_TARG, EditItem_TARG, VerifyItem_TARG)
};
RIVIRU_SHOW(RG, ShowAddTARG, ShowEditTARG, ShowViewTARG, ShowVerifyTARG);
