#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 清盘期利息计提 record, and its entry functions.
class TTAQPLXJTEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(QPLXJT, InsertItem_TAQPLXJT, EditItem_TAQPLXJT, VerifyItem_TAQPLXJT)
};
RIVIRU_SHOW(QPLXJT, ShowAddTAQPLXJT, ShowEditTAQPLXJT, ShowViewTAQPLXJT, ShowVerifyTAQPLXJT);
