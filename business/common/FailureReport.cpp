/*
 * Decides how a failed service call is announced and shows the message boxes. FailureReportFor
 * picks caption and style by call site, and ReportFailure applies them to the error text.
 */
#include "business/common/FailureReport.h"

#include "platform/hostlib/HostServices.h"

namespace {

FailureReport Warning(const QString& caption) {
    return FailureReport{caption, MsgBox::IconWarning};
}

} // namespace

FailureReport FailureReportFor(FailureSite site, const QString& dialogCaption) {
    switch (site) {
    case FailureSite::DialogSave:
        return Warning(dialogCaption);
    case FailureSite::Item:
        return Warning(QStringLiteral("获取TA申购数据"));
    case FailureSite::FundCodes:
        return Warning(QStringLiteral("获取账套的基金代码"));
    case FailureSite::TrustGroups:
        return Warning(QStringLiteral("获取信托分组"));
    case FailureSite::DateOffset:
        return Warning(QStringLiteral("获取业务日期"));
    case FailureSite::List:
        // The only site with the error icon and showEmpty, so a failed list load shows a box even
        // without error text.
        return FailureReport{QStringLiteral("获取数据错误"), MsgBox::IconError, true};
    case FailureSite::Delete:
        return Warning(QStringLiteral("删除数据"));
    case FailureSite::BatchVerify:
        return Warning(QStringLiteral("修改复核"));
    case FailureSite::Undo:
        return Warning(QStringLiteral("撤销修改"));
    }
    // Covers values outside the enum; the listed sites all return above.
    return Warning(dialogCaption);
}

void ReportFailure(const FailureReport& report, const QString& error) {
    if (!error.isEmpty() || report.showEmpty)
        qnMsgBox(error, report.caption, report.style);
}

bool ConfirmAction(const QString& question, const QString& caption) {
    // Any answer other than OK counts as a refusal.
    return qnMsgBox(question, caption, MsgBox::Confirm) == MsgBox::IdOK;
}
