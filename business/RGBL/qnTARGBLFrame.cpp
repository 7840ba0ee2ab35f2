/*
 * Ties the shared list frame to TARGBLType() and the four 认购补录 dialog functions, in the order add,
 * edit, view, verify, and creates it for an owner.
 */
#include "business/RGBL/qnTARGBLFrame.h"

#include "business/RGBL/TARGBLDecl.h"
#include "business/RGBL/qnTARGBLEdit.h"
#include "business/engine/TAEntry.h"

TBaseTARGBLFrame::TBaseTARGBLFrame(ListParamsCallback getParams, QWidget* owner)
    : TTAListFrame(TARGBLType(), {ShowAddTARGBL, ShowEditTARGBL, ShowViewTARGBL, ShowVerifyTARGBL},
                   std::move(getParams), owner) {}

TBaseListFrame* CreateTARGBLFrame(QWidget* owner, const QString&, ListParamsCallback getParams) {
    return CreateTAFrame<TBaseTARGBLFrame>(owner, std::move(getParams));
}
