#pragma once

#include "business/engine/TATypeClasses.h"

// The dialog of one 份额转资本公积 (share transfer to capital reserve) record, and its entry
// functions.
class TTAFEZZBGJEditForm : public TTAEditForm {
    Q_OBJECT
    RIVIRU_TA_EDIT_FORM(FEZZBGJ, InsertItem_TAFEZZBGJ, EditItem_TAFEZZBGJ, VerifyItem_TAFEZZBGJ)
};
RIVIRU_SHOW(FEZZBGJ, ShowAddTAFEZZBGJ, ShowEditTAFEZZBGJ, ShowViewTAFEZZBGJ, ShowVerifyTAFEZZBGJ);
