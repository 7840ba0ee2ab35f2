/*
 * Checks the batch run and its questions against a scripted host that records the calls and
 * messages it gets. BatchLoops runs each table row through RunBatch, compares the parameter texts
 * record by record, and scripts failures to see where the loop stops. ActionQuestions checks the
 * wording shown before a batch or a single action and how the reply becomes true or false.
 */
#include "business/common/BatchActions.h"
#include "tests/support/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

struct ActionCase {
    const char* code;
    BatchAction action;
    bool verifyEnabled;
    const char* service;
    const char* firstText;
    const char* secondText;
    const char* failureCaption;
};

// A code in the table must be a known type, because the lookup result is dereferenced while the
// fixture is built.
class BatchLoops : public ::testing::TestWithParam<ActionCase> {
protected:
    ScriptedHost host;
    const BusinessType& type = *FindBusinessType(GetParam().code);
    QString service = QString::fromUtf8(GetParam().service);

    bool Run(const QList<int>& ids) {
        return RunBatch(type, GetParam().action, ids, GetParam().verifyEnabled);
    }
    QStringList SentTexts() const {
        QStringList texts;
        // The service name is checked for every call on the way, so comparing the texts also shows
        // that no call went elsewhere.
        for (const ScriptedHost::Call& call : host.calls) {
            EXPECT_EQ(call.service, service);
            texts.append(call.params);
        }
        return texts;
    }
};

TEST_P(BatchLoops, ReuseOneDocumentForEveryRecord) {
    EXPECT_TRUE(Run({5, 7, 9}));
    const QString first = QString::fromUtf8(GetParam().firstText);
    const QString second = QString::fromUtf8(GetParam().secondText);
    QString third = second;
    // The third text is the second with id 7 turned into 9, so a leftover attribute or any other
    // difference between records fails the comparison.
    third.replace(R"(id="7")", R"(id="9")");
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(SentTexts(), (QStringList{first, second, third}));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_P(BatchLoops, StopAtTheFirstFailureAndKeepEarlierSuccess) {
    host.AnswerOnce(service, 0);
    host.AnswerOnce(service, -1, QString(), QStringLiteral("记录已被他人复核"));
    // True although record 7 failed, since record 5 had gone through; the two texts sent show that
    // record 9 was not tried.
    EXPECT_TRUE(Run({5, 7, 9}));
    EXPECT_EQ(SentTexts().size(), 2);
    const ScriptedHost::Message expected{QStringLiteral("记录已被他人复核"),
                                         QString::fromUtf8(GetParam().failureCaption), 48};
    EXPECT_EQ(host.messages, QList<ScriptedHost::Message>{expected});
}

TEST_P(BatchLoops, FailOnTheFirstRecordWithoutAnEmptyMessage) {
    host.AnswerOnce(service, -1);
    // No record succeeded, so the answer is false; the failure came without a text, so no message
    // is expected.
    EXPECT_FALSE(Run({5, 7}));
    EXPECT_EQ(SentTexts(), QStringList{QString::fromUtf8(GetParam().firstText)});
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_P(BatchLoops, SendNothingForNoRecords) {
    // An empty batch gives the same answer as a failed first record: nothing succeeded.
    EXPECT_FALSE(Run({}));
    EXPECT_TRUE(host.calls.isEmpty());
}

// The two Delete rows for SG differ in verifyEnabled alone, which must show up as fhzt 1 or 0;
// Verify and Undo send just the id.
INSTANTIATE_TEST_SUITE_P(
    Conventions, BatchLoops,
    ::testing::Values(
        ActionCase{"SG", BatchAction::Delete, true, "RIViru_Del_Info_XT",
                   R"(<Params fhzt="1" id="5"/>)", R"(<Params fhzt="1" id="7"/>)", "删除数据"},
        ActionCase{"SG", BatchAction::Delete, false, "RIViru_Del_Info_XT",
                   R"(<Params fhzt="0" id="5"/>)", R"(<Params fhzt="0" id="7"/>)", "删除数据"},
        ActionCase{"SG", BatchAction::Verify, true, "RIViru_Verify_XT", R"(<Params id="5"/>)",
                   R"(<Params id="7"/>)", "修改复核"},
        ActionCase{"SG", BatchAction::Undo, true, "RIViru_Undo_XT", R"(<Params id="5"/>)",
                   R"(<Params id="7"/>)", "撤销修改"},
        ActionCase{"RGKDZ", BatchAction::Delete, true, "TTAZJLS_Del_Info_XT",
                   R"(<Params fhzt="1" id="5"/>)", R"(<Params fhzt="1" id="7"/>)", "删除数据"},
        ActionCase{"SHKZF", BatchAction::Verify, true, "TTAZJLS_Verify_XT", R"(<Params id="5"/>)",
                   R"(<Params id="7"/>)", "修改复核"},
        ActionCase{"SGFZF", BatchAction::Undo, true, "TTAZJLS_Undo_XT", R"(<Params id="5"/>)",
                   R"(<Params id="7"/>)", "撤销修改"}));

struct QuestionCase {
    BatchAction action;
    const char* batchQuestion;
    const char* batchCaption;
    const char* singleQuestion; // empty: none asked
    const char* singleCaption;
};

class ActionQuestions : public ::testing::TestWithParam<QuestionCase> {
protected:
    ScriptedHost host;
};

TEST_P(ActionQuestions, AskForTheBatchWithItsCount) {
    host.ReplyToMessages({MsgBox::IdOK, MsgBox::IdCancel});
    // The replies are used in order: OK for 3 records gives true, Cancel for 12 gives false.
    EXPECT_TRUE(ConfirmBatch(GetParam().action, 3));
    EXPECT_FALSE(ConfirmBatch(GetParam().action, 12));
    const QString caption = QString::fromUtf8(GetParam().batchCaption);
    const QString question = QString::fromUtf8(GetParam().batchQuestion);
    const QList<ScriptedHost::Message> expected{{question.arg(3), caption, 289},
                                                {question.arg(12), caption, 289}};
    EXPECT_EQ(host.messages, expected);
}

TEST_P(ActionQuestions, AskForOneRecordWhereTheActionHasAQuestion) {
    host.ReplyToMessages({MsgBox::IdCancel});
    const QString question = QString::fromUtf8(GetParam().singleQuestion);
    // Verify goes ahead unasked for one record. The scripted Cancel makes this strict: a question
    // shown here would be answered with it and recorded.
    if (question.isEmpty()) {
        EXPECT_TRUE(ConfirmSingle(GetParam().action));
        EXPECT_TRUE(host.messages.isEmpty());
        return;
    }
    EXPECT_FALSE(ConfirmSingle(GetParam().action));
    const ScriptedHost::Message expected{question, QString::fromUtf8(GetParam().singleCaption),
                                         289};
    EXPECT_EQ(host.messages, QList<ScriptedHost::Message>{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, ActionQuestions,
    ::testing::Values(
        QuestionCase{BatchAction::Delete, "当前选择的记录有%1条可删除，请确认是否批量删除？",
                     "批量删除", "请确认是否删除当前所选的记录？", "确认删除"},
        QuestionCase{BatchAction::Verify, "当前选择的记录有%1条可复核，请确认是否批量复核通过？",
                     "批量复核", "", ""},
        QuestionCase{BatchAction::Undo, "当前选择的记录有%1条可撤销修改，请确认是否批量撤销？",
                     "批量撤销", "请确认是否撤销修改当前所选的记录？", "撤销修改"}));

} // namespace
