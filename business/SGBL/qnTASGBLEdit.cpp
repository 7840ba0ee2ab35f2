/*
 * Opens the 申购补录 dialog, either to add to a book or for an existing record. Both routes use
 * TTASGBLEditForm over TASGBLType(), and edit, view and verify differ only in the EditMode passed.
 */
#include "business/SGBL/qnTASGBLEdit.h"

#include "business/SGBL/TASGBLDecl.h"
#include "business/engine/TAEntry.h"

TTASGBLEditForm::TTASGBLEditForm(QWidget* parent) : TTAEditForm(TASGBLType(), parent) {}

bool ShowAddTASGBL(const QString& ztbh, QVariant& NodeID) {
    return ShowAddTA<TTASGBLEditForm>(ztbh, NodeID);
}

bool ShowEditTASGBL(const QVariant& NodeID) {
    return ShowRecordTA<TTASGBLEditForm>(NodeID, EditMode::Edit);
}

bool ShowViewTASGBL(const QVariant& NodeID) {
    return ShowRecordTA<TTASGBLEditForm>(NodeID, EditMode::View);
}

bool ShowVerifyTASGBL(const QVariant& NodeID) {
    return ShowRecordTA<TTASGBLEditForm>(NodeID, EditMode::Verify);
}
