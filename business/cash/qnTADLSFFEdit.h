#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 支付代理收付费 record, and its entry functions.
class TTADLSFFEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(DLSFF, InsertItem_TADLSFF, EditItem_TADLSFF, VerifyItem_TADLSFF)
};
RIVIRU_SHOW(DLSFF, ShowAddTADLSFF, ShowEditTADLSFF, ShowViewTADLSFF, ShowVerifyTADLSFF);
