#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 认购费支付 record, and its entry functions.
class TTARGFZFEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(RGFZF, InsertItem_TARGFZF, EditItem_TARGFZF, VerifyItem_TARGFZF)
};
RIVIRU_SHOW(RGFZF, ShowAddTARGFZF, ShowEditTARGFZF, ShowViewTARGFZF, ShowVerifyTARGFZF);
