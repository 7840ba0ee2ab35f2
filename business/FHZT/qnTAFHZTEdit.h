/*
 * Declares the FHZT dialog and its four entry functions. Its behaviour comes from TTAEditForm and
 * the type declaration; the item methods only forward under names specific to this type.
 */
#pragma once

#include "business/engine/TAEditForm.h"

#include <QVariant>

// The dialog of one 分红再投资 (dividend reinvestment) record.
class TTAFHZTEditForm : public TTAEditForm {
    Q_OBJECT
public:
    explicit TTAFHZTEditForm(QWidget* parent = nullptr);

    bool InsertItem_TAFHZT() { return InsertItem(); }
    bool EditItem_TAFHZT() { return EditItem(); }
    bool VerifyItem_TAFHZT() { return VerifyItem(); }
};

bool ShowAddTAFHZT(const QString& ztbh, QVariant& NodeID);
bool ShowEditTAFHZT(const QVariant& NodeID);
bool ShowViewTAFHZT(const QVariant& NodeID);
bool ShowVerifyTAFHZT(const QVariant& NodeID);
