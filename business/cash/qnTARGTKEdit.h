#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 认购退款 record, and its entry functions.
class TTARGTKEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(RGTK, InsertItem_TARGTK, EditItem_TARGTK, VerifyItem_TARGTK)
};
RIVIRU_SHOW(RGTK, ShowAddTARGTK, ShowEditTARGTK, ShowViewTARGTK, ShowVerifyTARGTK);
