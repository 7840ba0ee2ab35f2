#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 认购款到账 record, and its entry functions.
class TTARGKDZEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(RGKDZ, InsertItem_TARGKDZ, EditItem_TARGKDZ, VerifyItem_TARGKDZ)
};
RIVIRU_SHOW(RGKDZ, ShowAddTARGKDZ, ShowEditTARGKDZ, ShowViewTARGKDZ, ShowVerifyTARGKDZ);
