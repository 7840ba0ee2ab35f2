/*
 * Ties the shared list frame to TARGType() and the four 认购 dialog functions, in the order add,
 * edit, view, verify, and creates it for an owner.
 */
#include "business/RG/qnTARGFrame.h"

#include "business/RG/TARGDecl.h"
#include "business/RG/qnTARGEdit.h"
#include "business/engine/TAEntry.h"

TBaseTARGFrame::TBaseTARGFrame(ListParamsCallback getParams, QWidget* owner)
    : TTAListFrame(TARGType(), {ShowAddTARG, ShowEditTARG, ShowViewTARG, ShowVerifyTARG},
                   std::move(getParams), owner) {}

TBaseListFrame* CreateTARGFrame(QWidget* owner, const QString&, ListParamsCallback getParams) {
    return CreateTAFrame<TBaseTARGFrame>(owner, std::move(getParams));
}
