/*
 * Ties the shared list frame to the dividend-reinvestment declaration and to its add, edit, view
 * and verify functions, in that order, and creates it for an owner.
 */
#include "business/FHZT/qnTAFHZTFrame.h"

#include "business/FHZT/TAFHZTDecl.h"
#include "business/FHZT/qnTAFHZTEdit.h"
#include "business/engine/TAEntry.h"

TBaseTAFHZTFrame::TBaseTAFHZTFrame(ListParamsCallback getParams, QWidget* owner)
    : TTAListFrame(TAFHZTType(), {ShowAddTAFHZT, ShowEditTAFHZT, ShowViewTAFHZT, ShowVerifyTAFHZT},
                   std::move(getParams), owner) {}

TBaseListFrame* CreateTAFHZTFrame(QWidget* owner, const QString&, ListParamsCallback getParams) {
    return CreateTAFrame<TBaseTAFHZTFrame>(owner, std::move(getParams));
}
