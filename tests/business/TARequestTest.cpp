/*
 * Runs the edit dialog of each type in TATypeCases() through the entry functions showAdd, showEdit
 * and showVerify, then checks the parameters the scripted host received, the messages it recorded
 * and what the caller got back. A test first scripts the host's answers, then creates a
 * ModalDriver that acts on the dialog while the entry function runs it, and calls the entry
 * function last. The expected parameters are built from ExpectedFields and compared as one ordered
 * text, so a misplaced attribute fails just like a wrong value. A second suite checks the
 * completion date on the types that have one.
 */
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "tests/business/TATypeCases.h"

#include <QPushButton>

namespace {

using Message = ScriptedHost::Message;

// Runs the entry function's dialog through `drive`, which answers the modal result.
template <class Drive> ModalDriver Driving(Drive drive) {
    return ModalDriver([drive](QDialog* dialog) {
        // The cast is unchecked, so this driver may only surround entry functions that open a
        // TTAEditForm.
        drive(*static_cast<TTAEditForm*>(dialog));
        // A dialog still visible after `drive` has refused to close; answering mrCancel ends the
        // modal run, where otherwise the test would hang. A closed dialog answers the result it
        // set itself.
        return dialog->isVisible() ? mrCancel : dialog->result();
    });
}

// ExpectedFields leaves lb out, and since order counts in the comparison, lb has to be put in
// front of the other fields.
Attributes WithLb(const TATypeCase& type, const Attributes& fields) {
    return Attributes{{"lb", QString::number(type.lb)}} + fields;
}

using TARequest = TATest;

TEST_P(TARequest, AddSendsEveryFieldOfTheTypeInOrder) {
    for (bool verify : {true, false}) {
        SetVerify(verify);
        // Without this the second pass would also find the first pass's call, and the size check
        // below would see 2.
        host.ClearRecords();
        // The answered return code is the new record's id, which is why 57 must come back in
        // newId.
        host.AnswerOnce("RIViru_Add_XT", 57);
        const Subscription record;
        const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
            Fill(dialog, record);
            dialog.BBtnOK->click();
        });
        QVariant newId;
        EXPECT_TRUE(Type().entries.showAdd("1,2", newId));
        EXPECT_EQ(newId.toInt(), 57);
        const QList<ScriptedHost::Call> adds = host.CallsOf("RIViru_Add_XT");
        ASSERT_EQ(adds.size(), 1);
        EXPECT_EQ(adds[0].params,
                  ParamsText(WithLb(Type(), ExpectedFields(Type(), record, verify))));
        EXPECT_TRUE(host.messages.isEmpty());
    }
}

TEST_P(TARequest, EditSendsTheLoadedRecordBackWithItsIdLast) {
    Subscription record;
    record.completed = QDate(2024, 4, 2);
    record.fee = 0.75;
    host.Answer("RIViru_Item_XT", 0, ItemAnswer({record}));
    const ModalDriver driver = Driving([](TTAEditForm& dialog) { dialog.BBtnOK->click(); });
    EXPECT_TRUE(Type().entries.showEdit(record.id));
    const QList<ScriptedHost::Call> edits = host.CallsOf("RIViru_Edit_XT");
    ASSERT_EQ(edits.size(), 1);
    // A type without the completion control cannot send the loaded 2024-04-02 back. With Null
    // here, ExpectedFields falls back to the confirmation date and expects clrq 20240305.
    if (!Type().completion)
        record.completed = QVariant();
    // This test never calls SetVerify, so expecting fhzt 1 relies on the setting the fixture
    // starts with.
    Attributes expected = WithLb(Type(), ExpectedFields(Type(), record, true));
    expected.append({"id", QString::number(record.id)});
    EXPECT_EQ(edits[0].params, ParamsText(expected));
    // The dialog's first request loads the record; 41 is the default id of Subscription.
    EXPECT_EQ(host.CallsOf("RIViru_Item_XT")[0].params,
              ParamsText({{"id", "41"}, {"Action", "Edit"}}));
}

TEST_P(TARequest, AnEmptyOrNonNumericPeriodRefusesTheSave) {
    for (const QString period : {"", "x1"}) {
        host.ClearRecords();
        bool stayedOpen = false;
        const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
            Fill(dialog, Subscription{});
            Get<TQnEdit>(dialog, "edtqc")->SetText(period);
            dialog.BBtnOK->click();
            // Visibility has to be read inside the driver: once it returns, mrCancel ends the
            // dialog and the refusal can no longer be observed.
            stayedOpen = dialog.isVisible();
            EXPECT_EQ(dialog.focusWidget(), Get<TQnEdit>(dialog, "edtqc"));
        });
        QVariant newId;
        EXPECT_FALSE(Type().entries.showAdd("1", newId));
        EXPECT_TRUE(stayedOpen);
        // The check must stop the save before any request goes out, not merely report the host's
        // refusal.
        EXPECT_TRUE(host.CallsOf("RIViru_Add_XT").isEmpty());
        EXPECT_EQ(host.messages, (QList<Message>{{"期次必须是数字", "提示", 48}}));
    }
}

TEST_P(TARequest, AHiddenPeriodNeverRefusesTheSave) {
    // With this parameter at "0" for book 1, the book of the default record, the dialog hides
    // edtqc.
    host.SetParam(1, "JJZCFEKMSFFQ", "0");
    struct Case {
        QString period;
        QString sent;
    } cases[] = {{"", "1"}, {"x1", "1"}, {"37", "37"}};
    for (const Case& c : cases) {
        host.ClearRecords();
        host.AnswerOnce("RIViru_Add_XT", 5);
        const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
            Fill(dialog, Subscription{});
            EXPECT_TRUE(Get<TQnEdit>(dialog, "edtqc")->isHidden());
            Get<TQnEdit>(dialog, "edtqc")->SetText(c.period);
            dialog.BBtnOK->click();
        });
        QVariant newId;
        EXPECT_TRUE(Type().entries.showAdd("1", newId)) << c.period.toStdString();
        EXPECT_TRUE(host.messages.isEmpty()) << c.period.toStdString();
        ASSERT_EQ(host.CallsOf("RIViru_Add_XT").size(), 1);
        EXPECT_TRUE(AttributesOf(host.CallsOf("RIViru_Add_XT")[0].params)
                        .contains(qMakePair(QString("l_qc"), c.sent)))
            << c.period.toStdString();
    }
}

TEST_P(TARequest, AnAddAnsweredWithIdZeroClosesButReportsFailure) {
    // Zero is not an error code, so the dialog closes as after a success; showAdd still returns
    // false because 0 is no usable id. The next test covers a negative code, which keeps the
    // dialog open.
    host.Answer("RIViru_Add_XT", 0);
    bool closed = false;
    const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
        Fill(dialog, Subscription{});
        dialog.BBtnOK->click();
        closed = !dialog.isVisible();
    });
    QVariant newId;
    EXPECT_FALSE(Type().entries.showAdd("1", newId));
    EXPECT_TRUE(closed);
    EXPECT_EQ(newId.toInt(), 0);
}

TEST_P(TARequest, AFailedAddKeepsTheDialogOpenUnderItsCaption) {
    // The host's own text is shown, under a caption made of the type's display name and the
    // action.
    host.Answer("RIViru_Add_XT", -1, QString(), "份额不足");
    bool stayedOpen = false;
    const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
        Fill(dialog, Subscription{});
        dialog.BBtnOK->click();
        stayedOpen = dialog.isVisible();
    });
    QVariant newId;
    EXPECT_FALSE(Type().entries.showAdd("1", newId));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(host.messages, (QList<Message>{{"份额不足", Type().name + "－新增", 48}}));
}

TEST_P(TARequest, VerifySendsTheIdOnly) {
    Subscription record;
    record.flag = 1;
    host.Answer("RIViru_Item_XT", 0, ItemAnswer({record}));
    const ModalDriver driver = Driving([](TTAEditForm& dialog) { dialog.BBtnOK->click(); });
    EXPECT_TRUE(Type().entries.showVerify(record.id));
    const QList<ScriptedHost::Call> verifies = host.CallsOf("RIViru_Verify_XT");
    ASSERT_EQ(verifies.size(), 1);
    // Unlike add and edit, no lb and no field of the record goes along, so the full comparison
    // also fails on an extra attribute.
    EXPECT_EQ(verifies[0].params, ParamsText({{"id", "41"}}));
}

INSTANTIATE_TEST_SUITE_P(Types, TARequest, ::testing::ValuesIn(TATypeCases()), CaseName);

// TACompletion needs this narrower list because its tests fetch dtpBlwcrq or expect its date to be
// sent, which types without that control cannot satisfy.
QList<TATypeCase> CompletionCases() {
    QList<TATypeCase> cases;
    for (const TATypeCase& type : TATypeCases())
        if (type.completion)
            cases.append(type);
    return cases;
}

using TACompletion = TATest;

// The processing date is the completion date when one is set, the confirmation date
// otherwise.
TEST_P(TACompletion, ChoosesTheProcessingDate) {
    // The two set dates lie on either side of the confirmation date 2024-03-05, so code that took
    // the earlier or the later of both dates would fail one of the cases.
    const QList<std::pair<QVariant, QString>> cases{
        {QVariant(), "20240305"}, {QDate(2024, 2, 1), "20240201"}, {QDate(2025, 1, 9), "20250109"}};
    for (const auto& [completed, clrq] : cases) {
        host.ClearRecords();
        host.AnswerOnce("RIViru_Add_XT", 60);
        Subscription record;
        record.completed = completed;
        const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
            Fill(dialog, record);
            dialog.BBtnOK->click();
        });
        QVariant newId;
        EXPECT_TRUE(Type().entries.showAdd("1", newId));
        const QList<ScriptedHost::Call> adds = host.CallsOf("RIViru_Add_XT");
        ASSERT_EQ(adds.size(), 1);
        const Attributes sent = AttributesOf(adds[0].params);
        EXPECT_TRUE(sent.contains(qMakePair(QString("clrq"), clrq))) << clrq.toStdString();
        // The completion date must change clrq only; the confirmation date is sent as entered in
        // each case.
        EXPECT_TRUE(sent.contains(qMakePair(QString("qrrq"), QString("20240305"))));
    }
}

TEST_P(TACompletion, IsNeverRequiredAndStartsWithoutADate) {
    // The dialog is examined unfilled, because Fill would write the picker's value itself.
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    auto* completion = Get<TqnfDateTimePicker>(*dialog, "dtpBlwcrq");
    EXPECT_TRUE(completion->IsNull());
    EXPECT_FALSE(dialog->Type().dialog.required.contains("dtpBlwcrq"));
}

INSTANTIATE_TEST_SUITE_P(Types, TACompletion, ::testing::ValuesIn(CompletionCases()), CaseName);

} // namespace
