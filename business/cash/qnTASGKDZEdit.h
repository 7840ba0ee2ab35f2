#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 申购款到账 record, and its entry functions.
class TTASGKDZEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(SGKDZ, InsertItem_TASGKDZ, EditItem_TASGKDZ, VerifyItem_TASGKDZ)
};
RIVIRU_SHOW(SGKDZ, ShowAddTASGKDZ, ShowEditTASGKDZ, ShowViewTASGKDZ, ShowVerifyTASGKDZ);
