/*
 * Opens the 申购 dialog, either to add to a book or for an existing record. Both routes use
 * TTASGEditForm over TASGType(), and edit, view and verify differ only in the EditMode passed.
 */
#include "business/SG/qnTASGEdit.h"

#include "business/SG/TASGDecl.h"
#include "business/engine/TAEntry.h"

TTASGEditForm::TTASGEditForm(QWidget* parent) : TTAEditForm(TASGType(), parent) {}

bool ShowAddTASG(const QString& ztbh, QVariant& NodeID) {
    return ShowAddTA<TTASGEditForm>(ztbh, NodeID);
}

bool ShowEditTASG(const QVariant& NodeID) {
    return ShowRecordTA<TTASGEditForm>(NodeID, EditMode::Edit);
}

bool ShowViewTASG(const QVariant& NodeID) {
    return ShowRecordTA<TTASGEditForm>(NodeID, EditMode::View);
}

bool ShowVerifyTASG(const QVariant& NodeID) {
    return ShowRecordTA<TTASGEditForm>(NodeID, EditMode::Verify);
}
