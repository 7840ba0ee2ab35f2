#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 收益权转让 (transfer of income rights) record, and its entry functions.
class TTASYQZREditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(SYQZR, InsertItem_TASYQZR, EditItem_TASYQZR, VerifyItem_TASYQZR)
};
RIVIRU_SHOW(SYQZR, ShowAddTASYQZR, ShowEditTASYQZR, ShowViewTASYQZR, ShowVerifyTASYQZR);
