#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 清盘期利息返还 record, and its entry functions.
class TTAQPLXFHEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(QPLXFH, InsertItem_TAQPLXFH, EditItem_TAQPLXFH, VerifyItem_TAQPLXFH)
};
RIVIRU_SHOW(QPLXFH, ShowAddTAQPLXFH, ShowEditTAQPLXFH, ShowViewTAQPLXFH, ShowVerifyTAQPLXFH);
