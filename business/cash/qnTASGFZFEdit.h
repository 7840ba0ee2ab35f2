#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 申购费支付 record, and its entry functions.
class TTASGFZFEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(SGFZF, InsertItem_TASGFZF, EditItem_TASGFZF, VerifyItem_TASGFZF)
};
RIVIRU_SHOW(SGFZF, ShowAddTASGFZF, ShowEditTASGFZF, ShowViewTASGFZF, ShowVerifyTASGFZF);
