/*
 * Ties the shared list frame to TASGType() and the four 申购 dialog functions, in the order add,
 * edit, view, verify, and creates it for an owner.
 */
#include "business/SG/qnTASGFrame.h"

#include "business/SG/TASGDecl.h"
#include "business/SG/qnTASGEdit.h"
#include "business/engine/TAEntry.h"

TBaseTASGFrame::TBaseTASGFrame(ListParamsCallback getParams, QWidget* owner)
    : TTAListFrame(TASGType(), {ShowAddTASG, ShowEditTASG, ShowViewTASG, ShowVerifyTASG},
                   std::move(getParams), owner) {}

TBaseListFrame* CreateTASGFrame(QWidget* owner, const QString&, ListParamsCallback getParams) {
    return CreateTAFrame<TBaseTASGFrame>(owner, std::move(getParams));
}
