#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 赎回费支付 record, and its entry functions.
class TTASHFZFEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(SHFZF, InsertItem_TASHFZF, EditItem_TASHFZF, VerifyItem_TASHFZF)
};
RIVIRU_SHOW(SHFZF, ShowAddTASHFZF, ShowEditTASHFZF, ShowViewTASHFZF, ShowVerifyTASHFZF);
