#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 赎回款支付 record, and its entry functions.
class TTASHKZFEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(SHKZF, InsertItem_TASHKZF, EditItem_TASHKZF, VerifyItem_TASHKZF)
};
RIVIRU_SHOW(SHKZF, ShowAddTASHKZF, ShowEditTASHKZF, ShowViewTASHKZF, ShowVerifyTASHKZF);
