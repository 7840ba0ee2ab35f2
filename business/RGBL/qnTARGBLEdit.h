/*
 * Gives the shared insert, edit and verify operations names of this supplementary type and
 * declares the four functions its list frame is built with; each returns the engine's Boolean
 * unchanged.
 */
#pragma once

#include "business/engine/TAEditForm.h"

#include <QVariant>

// The dialog of one 认购补录 (supplementary offering-period subscription) record.
class TTARGBLEditForm : public TTAEditForm {
    Q_OBJECT
public:
    explicit TTARGBLEditForm(QWidget* parent = nullptr);

    bool InsertItem_TARGBL() { return InsertItem(); }
    bool EditItem_TARGBL() { return EditItem(); }
    bool VerifyItem_TARGBL() { return VerifyItem(); }
};

bool ShowAddTARGBL(const QString& ztbh, QVariant& NodeID);
bool ShowEditTARGBL(const QVariant& NodeID);
bool ShowViewTARGBL(const QVariant& NodeID);
bool ShowVerifyTARGBL(const QVariant& NodeID);
