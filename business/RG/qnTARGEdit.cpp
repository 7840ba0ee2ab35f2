/*
 * Opens the 认购 dialog, either to add to a book or for an existing record. Both routes use
 * TTARGEditForm over TARGType(), and edit, view and verify differ only in the EditMode passed.
 */
#include "business/RG/qnTARGEdit.h"

#include "business/RG/TARGDecl.h"
#include "business/engine/TAEntry.h"

TTARGEditForm::TTARGEditForm(QWidget* parent) : TTAEditForm(TARGType(), parent) {}

bool ShowAddTARG(const QString& ztbh, QVariant& NodeID) {
    return ShowAddTA<TTARGEditForm>(ztbh, NodeID);
}

bool ShowEditTARG(const QVariant& NodeID) {
    return ShowRecordTA<TTARGEditForm>(NodeID, EditMode::Edit);
}

bool ShowViewTARG(const QVariant& NodeID) {
    return ShowRecordTA<TTARGEditForm>(NodeID, EditMode::View);
}

bool ShowVerifyTARG(const QVariant& NodeID) {
    return ShowRecordTA<TTARGEditForm>(NodeID, EditMode::Verify);
}
