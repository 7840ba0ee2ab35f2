#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 申购退款 record, and its entry functions.
class TTASGTKEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(SGTK, InsertItem_TASGTK, EditItem_TASGTK, VerifyItem_TASGTK)
};
RIVIRU_SHOW(SGTK, ShowAddTASGTK, ShowEditTASGTK, ShowViewTASGTK, ShowVerifyTASGTK);
