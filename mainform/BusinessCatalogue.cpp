/*
 * Supplies the fixed table from which the navigation tree is filled, tying each type's group,
 * caption and code to the function that creates its list frame. The tree walks the entries in
 * order and the form calls the creation function when a type is first selected, so adding a type
 * needs no change in either of them.
 */
#include "mainform/BusinessCatalogue.h"

#include "business/FEZZBGJ/qnTAFEZZBGJFrame.h"
#include "business/FHZT/qnTAFHZTFrame.h"
#include "business/RG/qnTARGFrame.h"
#include "business/RGBL/qnTARGBLFrame.h"
#include "business/SG/qnTASGFrame.h"
#include "business/SGBL/qnTASGBLFrame.h"
#include "business/SYQZR/qnTASYQZRFrame.h"
#include "business/cash/CashTypes.h"

// A type joins the tree when its entry names its creation function (and this file includes
// the type's qnTA<code>Frame.h).
const BusinessCatalogue& TABusinessCatalogue() {
    // Built at the first call and kept, so the returned reference stays valid for later callers.
    // Entry order matters beyond looks: the first entry with a creation function is the type the
    // form selects after filling the tree, here RG. The codes matter too, since the form compares
    // them with SGBL and RGBL to show the adjustment buttons; changing one of these here alone
    // would leave its button hidden.
    static const BusinessCatalogue catalogue{
        {kTAGroup, QStringLiteral("认购"), QStringLiteral("RG"), CreateTARGFrame},
        {kTAGroup, QStringLiteral("认购补录"), QStringLiteral("RGBL"), CreateTARGBLFrame},
        {kTAGroup, QStringLiteral("申购"), QStringLiteral("SG"), CreateTASGFrame},
        {kTAGroup, QStringLiteral("申购补录"), QStringLiteral("SGBL"), CreateTASGBLFrame},
        {kTAGroup, QStringLiteral("收益权转让"), QStringLiteral("SYQZR"), CreateTASYQZRFrame},
        {kTAGroup, QStringLiteral("份额转资本公积"), QStringLiteral("FEZZBGJ"),
         CreateTAFEZZBGJFrame},
        {kTAGroup, QStringLiteral("分红再投资"), QStringLiteral("FHZT"), CreateTAFHZTFrame},
        {kCashGroup, QStringLiteral("支付代理收付费"), QStringLiteral("DLSFF"), CreateTADLSFFFrame},
        {kCashGroup, QStringLiteral("认购款到账"), QStringLiteral("RGKDZ"), CreateTARGKDZFrame},
        {kCashGroup, QStringLiteral("申购款到账"), QStringLiteral("SGKDZ"), CreateTASGKDZFrame},
        {kCashGroup, QStringLiteral("认购退款"), QStringLiteral("RGTK"), CreateTARGTKFrame},
        {kCashGroup, QStringLiteral("申购退款"), QStringLiteral("SGTK"), CreateTASGTKFrame},
        {kCashGroup, QStringLiteral("认申购期利息返还"), QStringLiteral("RSGLXFH"),
         CreateTARSGLXFHFrame},
        {kCashGroup, QStringLiteral("认申购利息到账"), QStringLiteral("RSGLXDZ"),
         CreateTARSGLXDZFrame},
        {kCashGroup, QStringLiteral("清盘期利息计提"), QStringLiteral("QPLXJT"),
         CreateTAQPLXJTFrame},
        {kCashGroup, QStringLiteral("清盘期利息返还"), QStringLiteral("QPLXFH"),
         CreateTAQPLXFHFrame},
        {kCashGroup, QStringLiteral("赎回款支付"), QStringLiteral("SHKZF"), CreateTASHKZFFrame},
        {kCashGroup, QStringLiteral("赎回费支付"), QStringLiteral("SHFZF"), CreateTASHFZFFrame},
        {kCashGroup, QStringLiteral("分红款支付"), QStringLiteral("FHKZF"), CreateTAFHKZFFrame},
        {kCashGroup, QStringLiteral("认购费支付"), QStringLiteral("RGFZF"), CreateTARGFZFFrame},
        {kCashGroup, QStringLiteral("申购费支付"), QStringLiteral("SGFZF"), CreateTASGFZFFrame},
    };
    return catalogue;
}
