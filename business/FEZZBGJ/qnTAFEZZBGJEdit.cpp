/*
 * Binds the shared edit form to the FEZZBGJ declaration and offers one plain function per mode:
 * add, edit, view and verify. The last three differ only in the EditMode they pass on.
 */
#include "business/FEZZBGJ/qnTAFEZZBGJEdit.h"

#include "business/FEZZBGJ/TAFEZZBGJDecl.h"
#include "business/engine/TAEntry.h"

TTAFEZZBGJEditForm::TTAFEZZBGJEditForm(QWidget* parent) : TTAEditForm(TAFEZZBGJType(), parent) {}

bool ShowAddTAFEZZBGJ(const QString& ztbh, QVariant& NodeID) {
    return ShowAddTA<TTAFEZZBGJEditForm>(ztbh, NodeID);
}

bool ShowEditTAFEZZBGJ(const QVariant& NodeID) {
    return ShowRecordTA<TTAFEZZBGJEditForm>(NodeID, EditMode::Edit);
}

bool ShowViewTAFEZZBGJ(const QVariant& NodeID) {
    return ShowRecordTA<TTAFEZZBGJEditForm>(NodeID, EditMode::View);
}

bool ShowVerifyTAFEZZBGJ(const QVariant& NodeID) {
    return ShowRecordTA<TTAFEZZBGJEditForm>(NodeID, EditMode::Verify);
}
