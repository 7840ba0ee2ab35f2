#include "business/common/ServiceCall.h"

#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/XmlToRecordSet.h"

namespace {

struct Answer {
    int status = 0;
    QByteArray result; // UTF-8, moved from the host's answer
};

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
    DataSetPtr records;
    QString parseError;
    if (!XmlToRecordSet(answer->result, records, &parseError)) {
        qnMsgBox(QStringLiteral("服务%1返回的数据无法读取：%2").arg(service, parseError),
                 report.caption, MsgBox::IconError);
        return nullptr;
    }
    return records;
}
