/*
 * Asks for confirmation and sends delete, verify or undo requests for a set of records. One table
 * row per action supplies the service, the failure site and the questions, so the only branch on
 * the action is the delete's extra attribute. Asking and running are separate: RunBatch does not
 * ask, so confirmation is up to its caller.
 */
#include "business/common/BatchActions.h"

#include "business/common/FailureReport.h"
#include "business/common/RequestDocuments.h"
#include "business/common/ServiceCall.h"
#include "business/common/ServiceNames.h"
#include "platform/hostlib/TXMLOperator.h"

namespace {

struct ActionRow {
    RecordService service;
    FailureSite failure;
    const char* batchQuestion; // %1 = number of records
    const char* batchCaption;
    const char* singleQuestion; // empty: no question
    const char* singleCaption;
};

// The enum value is the index, so the rows must stay in the order Delete, Verify, Undo.
const ActionRow& RowOf(BatchAction action) {
    static const ActionRow rows[] = {
        {RecordService::Delete, FailureSite::Delete,
         "当前选择的记录有%1条可删除，请确认是否批量删除？", "批量删除",
         "请确认是否删除当前所选的记录？", "确认删除"},
        {RecordService::Verify, FailureSite::BatchVerify,
         "当前选择的记录有%1条可复核，请确认是否批量复核通过？", "批量复核", "", ""},
        {RecordService::Undo, FailureSite::Undo,
         "当前选择的记录有%1条可撤销修改，请确认是否批量撤销？", "批量撤销",
         "请确认是否撤销修改当前所选的记录？", "撤销修改"},
    };
    return rows[static_cast<int>(action)];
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
              bool verifyEnabled) {
    const ActionRow& row = RowOf(action);
    const QString service = ServiceName(type, row.service);
    const FailureReport report = FailureReportFor(row.failure);
    TXMLOperator document(QStringLiteral("<Params/>"));
    // Set before the loop so that fhzt precedes id, the order DeleteRequest also uses.
    if (action == BatchAction::Delete)
        document.SetElement(QString(), {"fhzt"}, {SwitchValue(verifyEnabled)});
    bool anyDone = false;
    // With ids 7, 8, 9 and a failure at 8, record 7 stays done, 9 is not sent and the answer is
    // true; an empty list gives false.
    for (int id : ids) {
        document.SetElement(QString(), {"id"}, {IntValue(id)});
        if (!CallForStatus(service, document.Xml(), report))
            break;
        anyDone = true;
    }
    return anyDone;
}
