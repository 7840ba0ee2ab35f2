/*
 * Gives the shared insert, edit and verify operations names of this type and declares the four
 * functions its list frame is built with; each returns the engine's Boolean unchanged.
 */
#pragma once

#include "business/engine/TAEditForm.h"

#include <QVariant>

// The dialog of one 认购 (offering-period subscription) record.
class TTARGEditForm : public TTAEditForm {
    Q_OBJECT
public:
    explicit TTARGEditForm(QWidget* parent = nullptr);

    bool InsertItem_TARG() { return InsertItem(); }
    bool EditItem_TARG() { return EditItem(); }
    bool VerifyItem_TARG() { return VerifyItem(); }
};

bool ShowAddTARG(const QString& ztbh, QVariant& NodeID);
bool ShowEditTARG(const QVariant& NodeID);
bool ShowViewTARG(const QVariant& NodeID);
bool ShowVerifyTARG(const QVariant& NodeID);
