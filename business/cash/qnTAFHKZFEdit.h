#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 分红款支付 record, and its entry functions.
class TTAFHKZFEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(FHKZF, InsertItem_TAFHKZF, EditItem_TAFHKZF, VerifyItem_TAFHKZF)
};
RIVIRU_SHOW(FHKZF, ShowAddTAFHKZF, ShowEditTAFHKZF, ShowViewTAFHKZF, ShowVerifyTAFHKZF);
