#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 申购 (subscription) record, and its entry functions.
class TTASGEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(SG, InsertItem_TASG, EditItem_TASG, VerifyItem_TASG)
};
RIVIRU_SHOW(SG, ShowAddTASG, ShowEditTASG, ShowViewTASG, ShowVerifyTASG);
