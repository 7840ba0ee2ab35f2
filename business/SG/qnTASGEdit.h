/*
 * Gives the shared insert, edit and verify operations names of this type and declares the four
 * functions its list frame is built with; each returns the engine's Boolean unchanged.
 */
#pragma once

#include "business/engine/TAEditForm.h"

#include <QVariant>

// The dialog of one 申购 (subscription) record.
class TTASGEditForm : public TTAEditForm {
    Q_OBJECT
public:
    explicit TTASGEditForm(QWidget* parent = nullptr);

    bool InsertItem_TASG() { return InsertItem(); }
    bool EditItem_TASG() { return EditItem(); }
    bool VerifyItem_TASG() { return VerifyItem(); }
};

bool ShowAddTASG(const QString& ztbh, QVariant& NodeID);
bool ShowEditTASG(const QVariant& NodeID);
bool ShowViewTASG(const QVariant& NodeID);
bool ShowVerifyTASG(const QVariant& NodeID);
