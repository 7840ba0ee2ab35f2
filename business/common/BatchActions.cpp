/*
 * Runs a delete, verify or undo over a list of record ids, taking the service, failure site and
 * texts of each action from one table. The confirm functions only ask and return the answer;
 * RunBatch asks nothing, so a question has to come before it. RunBatch sends one request per id,
 * counts the outcomes and stops at the first failure or cancellation.
 */
#include "business/common/BatchActions.h"

#include "business/common/FailureReport.h"
#include "business/common/RequestDocuments.h"
#include "business/common/ServiceCall.h"
#include "business/common/ServiceNames.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/TXMLOperator.h"
#include "platform/toolkit/LongWork.h"

namespace {

struct ActionRow {
    RecordService service;
    FailureSite failure;
    const char* batchQuestion; // %1 = number of records
    const char* batchCaption;
    const char* singleQuestion; // empty: no question
    const char* singleCaption;
    const char* verb; // in progress and summary
};

// The action's integer value is the index, so the rows must stay in the enum's order: Delete,
// Verify, Undo.
const ActionRow& RowOf(BatchAction action) {
    static const ActionRow rows[] = {
        {RecordService::Delete, FailureSite::Delete,
         "当前选择的记录有%1条可删除，请确认是否批量删除？", "批量删除",
         "请确认是否删除当前所选的记录？", "确认删除", "删除"},
        {RecordService::Verify, FailureSite::BatchVerify,
         "当前选择的记录有%1条可复核，请确认是否批量复核通过？", "批量复核", "", "", "复核"},
        {RecordService::Undo, FailureSite::Undo,
         "当前选择的记录有%1条可撤销修改，请确认是否批量撤销？", "批量撤销",
         "请确认是否撤销修改当前所选的记录？", "撤销修改", "撤销"},
    };
    return rows[static_cast<int>(action)];
}

struct BatchCounts {
    int done = 0;
    int failed = 0;
    int refused = 0;
    int left = 0;
};

void ShowSummary(const ActionRow& row, const BatchCounts& counts, bool cancelled) {
    // Cancellation is tested before failure.
    const QString outcome = cancelled       ? QStringLiteral("已取消")
                            : counts.failed ? QStringLiteral("已停止")
                                            : QStringLiteral("完成");
    const QString text =
        QString::fromUtf8(row.verb) + outcome +
        QStringLiteral("：成功 %1 条，失败 %2 条，不符合条件 %3 条，未处理 %4 条。")
            .arg(GroupedCount(counts.done), GroupedCount(counts.failed),
                 GroupedCount(counts.refused), GroupedCount(counts.left));
    qnMsgBox(text, QString::fromUtf8(row.batchCaption), MsgBox::IconInformation);
}

} // namespace

bool ConfirmBatch(BatchAction action, int count) {
    const ActionRow& row = RowOf(action);
    return ConfirmAction(QString::fromUtf8(row.batchQuestion).arg(count),
                         QString::fromUtf8(row.batchCaption));
}

bool ConfirmSingle(BatchAction action) {
    const ActionRow& row = RowOf(action);
    if (*row.singleQuestion == '\0')
        return true;
    return ConfirmAction(QString::fromUtf8(row.singleQuestion),
                         QString::fromUtf8(row.singleCaption));
}

bool RunBatch(const BusinessType& type, BatchAction action, const QList<int>& ids,
              bool verifyEnabled, int refused) {
    const ActionRow& row = RowOf(action);
    const QString service = ServiceName(type, row.service);
    const FailureReport report = FailureReportFor(row.failure);
    TXMLOperator document(QStringLiteral("<Params/>"));
    if (action == BatchAction::Delete)
        document.SetElement(QString(), {"fhzt"}, {SwitchValue(verifyEnabled)});
    BatchCounts counts{.refused = refused};
    LongWork work(QString::fromUtf8(row.verb), ids.size());
    for (int id : ids) {
        // Asked before the id goes into the document, so stopping here leaves the current record
        // unsent and it counts as left.
        if (!work.Next(counts.done))
            break;
        document.SetElement(QString(), {"id"}, {IntValue(id)});
        if (!CallForStatus(service, document.Xml(), report)) {
            // The run ends with the first failure, so this count is 0 or 1.
            counts.failed = 1;
            break;
        }
        ++counts.done;
    }
    work.Finish();
    // A short batch ends as it always did; a long one says what became of every record.
    if (work.Shown()) {
        // Ids never sent: of 10 ids with 4 done and 1 failed, 5 are left. Refused records play no
        // part in this sum.
        counts.left = ids.size() - counts.done - counts.failed;
        ShowSummary(row, counts, work.Cancelled());
    }
    // A partly finished batch still answers true, because some records have already changed; an
    // empty id list answers false.
    return counts.done > 0;
}
