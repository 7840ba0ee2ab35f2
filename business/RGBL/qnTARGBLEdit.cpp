/*
 * Opens the 认购补录 dialog, either to add to a book or for an existing record. Both routes use
 * TTARGBLEditForm over TARGBLType(), and edit, view and verify differ only in the EditMode passed.
 */
#include "business/RGBL/qnTARGBLEdit.h"

#include "business/RGBL/TARGBLDecl.h"
#include "business/engine/TAEntry.h"

TTARGBLEditForm::TTARGBLEditForm(QWidget* parent) : TTAEditForm(TARGBLType(), parent) {}

bool ShowAddTARGBL(const QString& ztbh, QVariant& NodeID) {
    return ShowAddTA<TTARGBLEditForm>(ztbh, NodeID);
}

bool ShowEditTARGBL(const QVariant& NodeID) {
    return ShowRecordTA<TTARGBLEditForm>(NodeID, EditMode::Edit);
}

bool ShowViewTARGBL(const QVariant& NodeID) {
    return ShowRecordTA<TTARGBLEditForm>(NodeID, EditMode::View);
}

bool ShowVerifyTARGBL(const QVariant& NodeID) {
    return ShowRecordTA<TTARGBLEditForm>(NodeID, EditMode::Verify);
}
