/*
 * Builds the list frame from the type declaration and the four dialog functions, in the order add,
 * edit, view, verify. The last three share a signature, so the compiler would not notice a swap.
 */
#include "business/FEZZBGJ/qnTAFEZZBGJFrame.h"

#include "business/FEZZBGJ/TAFEZZBGJDecl.h"
#include "business/FEZZBGJ/qnTAFEZZBGJEdit.h"
#include "business/engine/TAEntry.h"

TBaseTAFEZZBGJFrame::TBaseTAFEZZBGJFrame(ListParamsCallback getParams, QWidget* owner)
    : TTAListFrame(TAFEZZBGJType(),
                   {ShowAddTAFEZZBGJ, ShowEditTAFEZZBGJ, ShowViewTAFEZZBGJ, ShowVerifyTAFEZZBGJ},
                   std::move(getParams), owner) {}

TBaseListFrame* CreateTAFEZZBGJFrame(QWidget* owner, const QString&, ListParamsCallback getParams) {
    return CreateTAFrame<TBaseTAFEZZBGJFrame>(owner, std::move(getParams));
}
