#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 认申购利息到账 record, and its entry functions.
class TTARSGLXDZEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(RSGLXDZ, InsertItem_TARSGLXDZ, EditItem_TARSGLXDZ, VerifyItem_TARSGLXDZ)
};
RIVIRU_SHOW(RSGLXDZ, ShowAddTARSGLXDZ, ShowEditTARSGLXDZ, ShowViewTARSGLXDZ, ShowVerifyTARSGLXDZ);
