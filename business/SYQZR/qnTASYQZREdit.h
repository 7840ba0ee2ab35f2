/*
 * Gives the shared insert, edit and verify operations names of this transfer type and declares the
 * four functions its list frame is built with; each returns the engine's Boolean unchanged.
 */
#pragma once

#include "business/engine/TAEditForm.h"

#include <QVariant>

// The dialog of one 收益权转让 (transfer of income rights) record.
class TTASYQZREditForm : public TTAEditForm {
    Q_OBJECT
public:
    explicit TTASYQZREditForm(QWidget* parent = nullptr);

    bool InsertItem_TASYQZR() { return InsertItem(); }
    bool EditItem_TASYQZR() { return EditItem(); }
    bool VerifyItem_TASYQZR() { return VerifyItem(); }
};

bool ShowAddTASYQZR(const QString& ztbh, QVariant& NodeID);
bool ShowEditTASYQZR(const QVariant& NodeID);
bool ShowViewTASYQZR(const QVariant& NodeID);
bool ShowVerifyTASYQZR(const QVariant& NodeID);
