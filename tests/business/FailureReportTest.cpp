/*
 * Checks how failed service calls are reported and how confirmations are answered.
 * FailureReportFor turns a site into a report, which CallForStatus and CallForRecords use when the
 * host refuses or its answer cannot be read. The scripted host is given an answer, the call is
 * made, and the messages it recorded are compared in text, caption and style. Failures come back
 * as an empty optional or a null pointer.
 */
#include "business/common/FailureReport.h"
#include "business/common/ServiceCall.h"
#include "tests/support/Recordset.h"
#include "tests/support/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

struct SiteCase {
    FailureSite site;
    const char* caption;
    int style;
    // True where a failure must be shown even though the host gave no error text.
    bool showsEmptyText;
};

class FailureSites : public ::testing::TestWithParam<SiteCase> {
protected:
    ScriptedHost host;
    // The title passed in is what DialogSave must show as its caption; the other sites expect
    // captions of their own.
    FailureReport report = FailureReportFor(GetParam().site, QStringLiteral("申购－新增"));
};

TEST_P(FailureSites, ShowTheHostsErrorUnderTheirCaption) {
    host.Answer("svc", -1, QString(), QStringLiteral("账套已结账"));
    EXPECT_FALSE(CallForStatus("svc", "<Params/>", report).has_value());
    const ScriptedHost::Message expected{QStringLiteral("账套已结账"),
                                         QString::fromUtf8(GetParam().caption), GetParam().style};
    // Comparing the whole list also proves that the error is shown exactly once.
    EXPECT_EQ(host.messages, QList<ScriptedHost::Message>{expected});
}

TEST_P(FailureSites, ShowAnEmptyErrorOnlyWhereTheyMust) {
    // The status is a failure but carries no error text. The call must still return null, whether
    // or not a message appears.
    host.Answer("svc", -3);
    EXPECT_EQ(CallForRecords("svc", "<Params/>", report), nullptr);
    if (GetParam().showsEmptyText) {
        const ScriptedHost::Message expected{QString(), QString::fromUtf8(GetParam().caption),
                                             GetParam().style};
        EXPECT_EQ(host.messages, QList<ScriptedHost::Message>{expected});
    } else {
        EXPECT_TRUE(host.messages.isEmpty());
    }
}

// List differs from the other sites twice: its style is 16 instead of 48, and it shows a message
// even when the text is empty.
INSTANTIATE_TEST_SUITE_P(
    Conventions, FailureSites,
    ::testing::Values(SiteCase{FailureSite::DialogSave, "申购－新增", 48, false},
                      SiteCase{FailureSite::Item, "获取TA申购数据", 48, false},
                      SiteCase{FailureSite::FundCodes, "获取账套的基金代码", 48, false},
                      SiteCase{FailureSite::TrustGroups, "获取信托分组", 48, false},
                      SiteCase{FailureSite::DateOffset, "获取业务日期", 48, false},
                      SiteCase{FailureSite::List, "获取数据错误", 16, true},
                      SiteCase{FailureSite::Delete, "删除数据", 48, false},
                      SiteCase{FailureSite::BatchVerify, "修改复核", 48, false},
                      SiteCase{FailureSite::Undo, "撤销修改", 48, false}));

class ServiceCalls : public ::testing::Test {
protected:
    ScriptedHost host;
    FailureReport report = FailureReportFor(FailureSite::FundCodes);
};

TEST_F(ServiceCalls, SendTheDocumentAndAnswerTheStatus) {
    host.Answer("RIViru_Add_XT", 42);
    EXPECT_EQ(CallForStatus("RIViru_Add_XT", R"(<Params lb="1"/>)", report), 42);
    // The scripted answer stays in force until replaced, so the same call gives 42 again.
    EXPECT_EQ(CallForStatus("RIViru_Add_XT", R"(<Params lb="1"/>)", report), 42);
    host.Answer("RIViru_Add_XT", 0);
    // Zero is a valid status and must arrive as a value, unlike the negative ones above, which
    // give an empty optional.
    EXPECT_EQ(CallForStatus("RIViru_Add_XT", R"(<Params lb="1"/>)", report), 0);
    ASSERT_EQ(host.calls.size(), 3);
    EXPECT_EQ(host.calls[0].service, "RIViru_Add_XT");
    EXPECT_EQ(host.calls[0].params, R"(<Params lb="1"/>)");
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(ServiceCalls, ReadTheAnswerAsRecords) {
    const QString answer =
        Recordset({{"jjdm"}}).Row({QStringLiteral("J01")}).Row({QStringLiteral("J02")}).Xml();
    host.Answer("RIViru_GetJJDM", 0, answer);
    const DataSetPtr records = CallForRecords("RIViru_GetJJDM", R"(<Params ztbh="3"/>)", report);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->RecordCount(), 2);
    records->First();
    // The column was declared as jjdm and is read as JJDM, so field names must match without
    // regard to case.
    EXPECT_EQ(records->FieldValue("JJDM").toString(), "J01");
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(ServiceCalls, ReportAnAnswerThatIsNoRecordset) {
    // Three ways to be unreadable: nothing at all, broken XML, and well-formed XML that is no
    // recordset. The status is 0 each time, so success alone does not make an answer usable.
    for (const QString& answer : {QString(), QStringLiteral("<xml"), QStringLiteral("<a/>")}) {
        // Clears the messages of the previous round, so the count of one below belongs to this
        // answer.
        host.ClearRecords();
        host.Answer("RIViru_GetJJDM", 0, answer);
        EXPECT_EQ(CallForRecords("RIViru_GetJJDM", "<Params/>", report), nullptr)
            << answer.toStdString();
        ASSERT_EQ(host.messages.size(), 1);
        // Only the beginning is compared, because the detail after the colon depends on the
        // answer.
        EXPECT_TRUE(host.messages[0].text.startsWith(
            QStringLiteral("服务RIViru_GetJJDM返回的数据无法读取：")));
        EXPECT_EQ(host.messages[0].title, QStringLiteral("获取账套的基金代码"));
        // The caption is still the site's, but the style is 16, not the 48 this site uses for
        // errors from the host.
        EXPECT_EQ(host.messages[0].flags, 16);
    }
}

struct ReplyCase {
    int button;
    bool accepted;
};

class Confirmations : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(Confirmations, AreAcceptedOnlyOnOK) {
    ScriptedHost host;
    host.ReplyToMessages({GetParam().button});
    EXPECT_EQ(ConfirmAction(QStringLiteral("确认？"), QStringLiteral("确认删除")),
              GetParam().accepted);
    // The question must appear once with the same style, whatever the reply.
    const ScriptedHost::Message expected{QStringLiteral("确认？"), QStringLiteral("确认删除"), 289};
    EXPECT_EQ(host.messages, QList<ScriptedHost::Message>{expected});
}

// Besides cancel, the replies 0 and 6 must count as refusal, so acceptance requires exactly IdOK.
INSTANTIATE_TEST_SUITE_P(Conventions, Confirmations,
                         ::testing::Values(ReplyCase{MsgBox::IdOK, true},
                                           ReplyCase{MsgBox::IdCancel, false}, ReplyCase{0, false},
                                           ReplyCase{6, false}));

} // namespace
