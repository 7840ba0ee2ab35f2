#include "mainform/AdjustmentRuns.h"

#include "business/common/FailureReport.h"
#include "business/common/RequestDocuments.h"
#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/ValueText.h"

const AdjustmentRun& SgblAdjustment() {
    static const AdjustmentRun run{QStringLiteral("Cal_sgbltzCheck"), QStringLiteral("Cal_sgbltz"),
                                   QStringLiteral("申购补录调帐处理")};
    return run;
}

const AdjustmentRun& RgblAdjustment() {
    static const AdjustmentRun run{QStringLiteral("Cal_rgbltzCheck"), QStringLiteral("Cal_rgbltz"),
                                   QStringLiteral("认购补录调帐处理")};
    return run;
}

QString AdjustmentDocument(const QString& books, double beginDate, double endDate) {
    // Trunc drops the time of day: a begin date of 45292.75 is sent as 45292.
    return ParamsDocument({{QStringLiteral("ztbh"), books},
                           {QStringLiteral("begindate"), IntValue(Trunc(beginDate))},
                           {QStringLiteral("enddate"), IntValue(Trunc(endDate))}});
}

void RunAdjustment(const AdjustmentRun& run, const QString& books, double beginDate, double endDate,
                   const QString& formCaption) {
    if (books.isEmpty())
        return;
    const QString document = AdjustmentDocument(books, beginDate, endDate);
    QString result;
    QString error;
    if (BussinessMethod(run.checkService, document, result, error) < 0) {
        // An empty question cannot be answered: OK would start a run nobody was asked about.
        if (error.trimmed().isEmpty()) {
            qnMsgBox(QStringLiteral("调帐检查未通过（未返回原因），未进行调帐处理"), run.title,
                     MsgBox::IconWarning);
            return;
        }
        if (!ConfirmAction(error, formCaption))
            return;
    }
    result.clear();
    error.clear();
    if (BussinessMethod(run.runService, document, result, error) >= 0) {
        qnMsgBox(QStringLiteral("处理完成！"), run.title, MsgBox::IconInformation);
        return;
    }
    ReportFailure(FailureReport{run.title, MsgBox::IconWarning, false}, error);
}
