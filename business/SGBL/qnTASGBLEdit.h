/*
 * Gives the shared insert, edit and verify operations names of this supplementary type and
 * declares the four functions its list frame is built with; each returns the engine's Boolean
 * unchanged.
 */
#pragma once

#include "business/engine/TAEditForm.h"

#include <QVariant>

// The dialog of one 申购补录 (supplementary subscription) record.
class TTASGBLEditForm : public TTAEditForm {
    Q_OBJECT
public:
    explicit TTASGBLEditForm(QWidget* parent = nullptr);

    bool InsertItem_TASGBL() { return InsertItem(); }
    bool EditItem_TASGBL() { return EditItem(); }
    bool VerifyItem_TASGBL() { return VerifyItem(); }
};

bool ShowAddTASGBL(const QString& ztbh, QVariant& NodeID);
bool ShowEditTASGBL(const QVariant& NodeID);
bool ShowViewTASGBL(const QVariant& NodeID);
bool ShowVerifyTASGBL(const QVariant& NodeID);
