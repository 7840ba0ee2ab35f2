#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 分红再投资 (dividend reinvestment) record, and its entry functions.
class TTAFHZTEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(FHZT, InsertItem_TAFHZT, EditItem_TAFHZT, VerifyItem_TAFHZT)
};
RIVIRU_SHOW(FHZT, ShowAddTAFHZT, ShowEditTAFHZT, ShowViewTAFHZT, ShowVerifyTAFHZT);
