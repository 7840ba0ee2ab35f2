/*
 * Ties the shared list frame to TASGBLType() and the four 申购补录 dialog functions, in the order add,
 * edit, view, verify, and creates it for an owner.
 */
#include "business/SGBL/qnTASGBLFrame.h"

#include "business/SGBL/TASGBLDecl.h"
#include "business/SGBL/qnTASGBLEdit.h"
#include "business/engine/TAEntry.h"

TBaseTASGBLFrame::TBaseTASGBLFrame(ListParamsCallback getParams, QWidget* owner)
    : TTAListFrame(TASGBLType(), {ShowAddTASGBL, ShowEditTASGBL, ShowViewTASGBL, ShowVerifyTASGBL},
                   std::move(getParams), owner) {}

TBaseListFrame* CreateTASGBLFrame(QWidget* owner, const QString&, ListParamsCallback getParams) {
    return CreateTAFrame<TBaseTASGBLFrame>(owner, std::move(getParams));
}
