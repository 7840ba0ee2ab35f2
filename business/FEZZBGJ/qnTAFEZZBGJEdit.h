/*
 * Declares the dialog class for FEZZBGJ records and the four functions that open it. The class
 * keeps no state of its own; its three item methods forward to TTAEditForm.
 */
#pragma once

#include "business/engine/TAEditForm.h"

#include <QVariant>

// The dialog of one 份额转资本公积 (share transfer to capital reserve) record.
class TTAFEZZBGJEditForm : public TTAEditForm {
    Q_OBJECT
public:
    explicit TTAFEZZBGJEditForm(QWidget* parent = nullptr);

    bool InsertItem_TAFEZZBGJ() { return InsertItem(); }
    bool EditItem_TAFEZZBGJ() { return EditItem(); }
    bool VerifyItem_TAFEZZBGJ() { return VerifyItem(); }
};

bool ShowAddTAFEZZBGJ(const QString& ztbh, QVariant& NodeID);
bool ShowEditTAFEZZBGJ(const QVariant& NodeID);
bool ShowViewTAFEZZBGJ(const QVariant& NodeID);
bool ShowVerifyTAFEZZBGJ(const QVariant& NodeID);
