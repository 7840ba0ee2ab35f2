/*
 * Builds the list declaration of one cash type row: the shared columns first, then the column its
 * variant calls for, then the own account. The appends run in column order, so moving one moves
 * its column.
 */
#include "business/cash/CashListDecl.h"

#include "business/engine/TADeclParts.h"

namespace {
using namespace TADecl;
// Codes and names pair by position, 0 with 否 and 1 with 是, so both lists must keep the same order
// and length.
const QString kYesNoCodes = QStringLiteral("0,1");
const QString kYesNoNames = QStringLiteral("否,是");

QList<TColumnDecl> SharedColumns() {
    return {
        BookColumn(),
        {"vc_jjdm", "width=80;title=基金代码;align=center"},
        {"d_rq", "width=80;title=销售日期;align=center"},
        {"d_qrrq", "width=80;title=确认日期;align=center"},
        {"en_je", "width=150;title=金额;align=Right"},
        {"vc_syr", "width=180;title=受益人;align=left"},
        {"l_blbz", "width=80;title=是否补录;align=center", kYesNoCodes, kYesNoNames},
        {"l_fktkbz", "width=80;title=是否退款;align=center", kYesNoCodes, kYesNoNames},
        {"l_syrlb", "width=80;title=份额类别;align=center", kShareClassCodes, kShareClassNames},
        {"l_qc", "width=80;title=期次;align=center"},
    };
}

// The width comes from the type's row: %1 becomes 120 for SHKZF and 100 for FHKZF.
TColumnDecl FlagColumn(int width) {
    return {"l_fhbjsyfp",
            QStringLiteral("width=%1;title=返还本金并收益分配;align=center").arg(width),
            kYesNoCodes, kYesNoNames};
}
} // namespace

TAListDecl CashListDecl(const CashTypeRow& row) {
    TAListDecl list;
    list.columns = SharedColumns();
    list.formats = {FixedFormat("EN_JE", kAmountFormat)};
    // Plain matches neither branch and ends with eleven columns; Fee and Flag reach twelve.
    if (row.variant == CashVariant::Fee) {
        list.columns.append(TColumnDecl{"en_hksxf", "width=80;title=划款手续费;align=right"});
        list.formats.append(FixedFormat("EN_HKSXF", kAmountFormat));
    } else if (row.variant == CashVariant::Flag) {
        list.columns.append(FlagColumn(row.flagColumnWidth));
    }
    list.columns.append(TColumnDecl{"vc_zh", "width=80;title=本方账户;align=center"});
    list.frozen = 2;
    return list;
}
