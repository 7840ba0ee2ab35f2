/*
 * Supplies the FHZT declaration to the shared edit form and wraps the entry templates in plain
 * functions. Adding takes a book and a NodeID the callee may change; the other modes only read the
 * NodeID.
 */
#include "business/FHZT/qnTAFHZTEdit.h"

#include "business/FHZT/TAFHZTDecl.h"
#include "business/engine/TAEntry.h"

TTAFHZTEditForm::TTAFHZTEditForm(QWidget* parent) : TTAEditForm(TAFHZTType(), parent) {}

bool ShowAddTAFHZT(const QString& ztbh, QVariant& NodeID) {
    return ShowAddTA<TTAFHZTEditForm>(ztbh, NodeID);
}

bool ShowEditTAFHZT(const QVariant& NodeID) {
    return ShowRecordTA<TTAFHZTEditForm>(NodeID, EditMode::Edit);
}

bool ShowViewTAFHZT(const QVariant& NodeID) {
    return ShowRecordTA<TTAFHZTEditForm>(NodeID, EditMode::View);
}

bool ShowVerifyTAFHZT(const QVariant& NodeID) {
    return ShowRecordTA<TTAFHZTEditForm>(NodeID, EditMode::Verify);
}
