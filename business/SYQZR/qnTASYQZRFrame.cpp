/*
 * Ties the shared list frame to TASYQZRType() and the four 收益权转让 dialog functions, in the order
 * add, edit, view, verify, and creates it for an owner.
 */
#include "business/SYQZR/qnTASYQZRFrame.h"

#include "business/SYQZR/TASYQZRDecl.h"
#include "business/SYQZR/qnTASYQZREdit.h"
#include "business/engine/TAEntry.h"

TBaseTASYQZRFrame::TBaseTASYQZRFrame(ListParamsCallback getParams, QWidget* owner)
    : TTAListFrame(TASYQZRType(),
                   {ShowAddTASYQZR, ShowEditTASYQZR, ShowViewTASYQZR, ShowVerifyTASYQZR},
                   std::move(getParams), owner) {}

TBaseListFrame* CreateTASYQZRFrame(QWidget* owner, const QString&, ListParamsCallback getParams) {
    return CreateTAFrame<TBaseTASYQZRFrame>(owner, std::move(getParams));
}
