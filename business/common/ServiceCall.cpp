/*
 * Runs a host service and turns its answer into a status or a recordset. The three public
 * functions go through Call, which deals with failed statuses, and the two that want records pass
 * the answer on to ReadRecords. Failures are reported at the step where they occur, so callers
 * need only test for an empty result and should not report again.
 */
#include "business/common/ServiceCall.h"

#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/LongWork.h"

namespace {

struct Answer {
    int status = 0;
    QByteArray result; // UTF-8, moved from the host's answer
};

// A status of 0 or above counts as success, so the result may be empty text and still be returned.
// Below 0 the error text is reported here and the result is dropped.
std::optional<Answer> Call(const QString& service, const QString& params,
                           const FailureReport& report) {
    Answer answer;
    QString error;
    answer.status = BussinessMethod(service, params, answer.result, error);
    if (answer.status < 0) {
        ReportFailure(report, error);
        return std::nullopt;
    }
    return answer;
}

DataSetPtr ReadRecords(const QString& service, const Answer& answer, const FailureReport& report,
                       const RecordSetProgress& progress) {
    DataSetPtr records;
    QString parseError;
    if (!XmlToRecordSet(answer.result, records, &parseError, progress)) {
        // The reader returning false without an error text means that the progress callback
        // stopped it, so no message is shown. A reading failure brings a text and is reported.
        if (parseError.isEmpty())
            return nullptr; // stopped by the user
        qnMsgBox(QStringLiteral("服务%1返回的数据无法读取：%2").arg(service, parseError),
                 report.caption, MsgBox::IconError);
        return nullptr;
    }
    return records;
}

} // namespace

std::optional<int> CallForStatus(const QString& service, const QString& params,
                                 const FailureReport& report) {
    const std::optional<Answer> answer = Call(service, params, report);
    if (!answer)
        return std::nullopt;
    return answer->status;
}

DataSetPtr CallForRecords(const QString& service, const QString& params,
                          const FailureReport& report) {
    const std::optional<Answer> answer = Call(service, params, report);
    if (!answer)
        return nullptr;
    return ReadRecords(service, *answer, report, RecordSetProgress());
}

DataSetPtr CallForList(const QString& service, const QString& params, const FailureReport& report) {
    // Started before the call: the host's time counts towards the half second too.
    LongWork work(QStringLiteral("加载"), 0);
    const std::optional<Answer> answer = Call(service, params, report);
    if (!answer)
        return nullptr;
    // The expected row count is known only once reading has begun, so the total starts at 0 and is
    // set on each callback. The result of Next tells the reader whether to go on. The lambda holds
    // work by reference, which lasts until ReadRecords has returned.
    return ReadRecords(service, *answer, report, [&work](int rows, int expected) {
        work.SetTotal(expected);
        return work.Next(rows);
    });
}
