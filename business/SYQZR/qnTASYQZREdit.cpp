/*
 * Opens the 收益权转让 dialog, either to add to a book or for an existing record. Both routes use
 * TTASYQZREditForm over TASYQZRType(), and edit, view and verify differ only in the EditMode
 * passed.
 */
#include "business/SYQZR/qnTASYQZREdit.h"

#include "business/SYQZR/TASYQZRDecl.h"
#include "business/engine/TAEntry.h"

TTASYQZREditForm::TTASYQZREditForm(QWidget* parent) : TTAEditForm(TASYQZRType(), parent) {}

bool ShowAddTASYQZR(const QString& ztbh, QVariant& NodeID) {
    return ShowAddTA<TTASYQZREditForm>(ztbh, NodeID);
}

bool ShowEditTASYQZR(const QVariant& NodeID) {
    return ShowRecordTA<TTASYQZREditForm>(NodeID, EditMode::Edit);
}

bool ShowViewTASYQZR(const QVariant& NodeID) {
    return ShowRecordTA<TTASYQZREditForm>(NodeID, EditMode::View);
}

bool ShowVerifyTASYQZR(const QVariant& NodeID) {
    return ShowRecordTA<TTASYQZREditForm>(NodeID, EditMode::Verify);
}
