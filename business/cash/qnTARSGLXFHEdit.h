#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 认申购期利息返还 record, and its entry functions.
class TTARSGLXFHEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(RSGLXFH, InsertItem_TARSGLXFH, EditItem_TARSGLXFH, VerifyItem_TARSGLXFH)
};
RIVIRU_SHOW(RSGLXFH, ShowAddTARSGLXFH, ShowEditTARSGLXFH, ShowViewTARSGLXFH, ShowVerifyTARSGLXFH);
