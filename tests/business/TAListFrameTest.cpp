/*
 * Drives the list frame of each type against the scripted host and compares the requests it sends,
 * the messages it shows and the rows it keeps. The fixture scripts a three-row answer and gives
 * the frame a callback that supplies the list document or, without chosen books, refuses. Commands
 * ask a second callback, set by OfferOnly, which ids they may work on; from there they put a
 * question, call the service or open a dialog. A ModalDriver, where present, answers such dialogs
 * and counts them.
 */
#include "business/common/BatchActions.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridColumn.h"
#include "platform/toolkit/ModalRunner.h"
#include "tests/business/TATypeCases.h"
#include "tests/support/Recordset.h"

#include <QVariantList>

namespace {

using Message = ScriptedHost::Message;

// Has no lb attribute; the frame has to add that itself before it sends the document.
const QString kListDocument =
    R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1"/>)";

QString ListService(const TATypeCase& type) {
    return type.completion ? "RIViru_Info_RSGBL_XT" : "RIViru_INFO_XT";
}

// A list answer of the ids; each row in book 1 with a quantity and an amount.
QString ListAnswer(const QList<int>& ids) {
    // The amount 99.125 is exact in binary, so its display as 99.13 in a test below shows a half
    // being rounded away from zero and not to the even digit.
    QList<QVariantList> rows;
    for (int id : ids)
        rows.append({id, 1, 1234.5, 99.125, 0});
    return Rows({{"l_id", "int"},
                 {"l_ztbh", "int"},
                 {"l_sgsl", "r8"},
                 {"EN_SGJE", "r8"},
                 {"L_XGBZ", "int"}},
                rows);
}

class TAListFrame : public TATest {
protected:
    // The answer is scripted before any refresh can ask for it. The frame becomes a child of
    // owner, which deletes it, so the fixture keeps a plain pointer.
    TAListFrame() {
        host.Answer(ListService(Type()), 0, ListAnswer({10, 20, 30}));
        frame = static_cast<TTAListFrame*>(Type().create(&owner, Type().code, [this](QString& xml) {
            // Returning false leaves xml untouched and stands for a user who has chosen no book.
            if (!booksChosen)
                return false;
            xml = kListDocument;
            return true;
        }));
    }
    QList<ScriptedHost::Call> ListCalls() const { return host.CallsOf(ListService(Type())); }
    // Multiple selection with every listed row selected, offering `selects` to commands.
    void SelectAllOffering(const QVariant& selects) {
        frame->RefreshList();
        frame->SetMultiSelect(true);
        const int column = frame->DBGridEh1->FindColumn("_Select")->Index();
        // The title click is a toggle and the number of clicks matters: one alone would leave
        // nothing selected.
        frame->SelectTitleClick(column); // clears the current row's selection
        frame->SelectTitleClick(column); // selects every row
        OfferOnly(selects);
    }
    // Sets what the frame is told when a command asks for its records. The list starts with the
    // count, followed by the ids: {2, 10, 30, Null} offers two records and {1, 20} one. The lambda
    // keeps its own copy of the answer, and the act of each question is collected in acts.
    void OfferOnly(const QVariant& selects) {
        frame->SetMultiSelectAction(
            [selects, this](QObject* sender, QVariant& answer, const QString& act) {
                EXPECT_EQ(sender, frame);
                acts.append(act);
                answer = selects;
            });
    }

    QWidget owner;
    bool booksChosen = true;
    TTAListFrame* frame = nullptr;
    QStringList acts;
};

// Titles are compared as a whole list, so their order counts as well. There are 16 common columns,
// the fee comes in after the eighth, and the completion date goes last. That date depends on the
// code SGBL, not on the completion flag that picks the list service.
TEST_P(TAListFrame, DeclaresItsColumnsAndFreezesTwo) {
    QStringList titles;
    for (int i = 0; i < frame->DBGridEh1->ColumnCount(); ++i)
        titles.append(frame->DBGridEh1->Column(i)->Title());
    const bool sg = Type().code.startsWith("SG");
    const QString what = sg ? "申购" : "认购";
    QStringList expected{"账套名称",    "基金代码",    "销售日期", "确认日期",
                         what + "数量", what + "金额", "机构",     "受益人"};
    if (Type().fee)
        expected.append("POS机划款手续费");
    expected += QStringList{"份额类别",         "份额级别", "期次",     "募集户认购期利息",
                            "保管户认购期利息", "利息归属", "信托分组", "申购方式"};
    if (Type().code == "SGBL")
        expected.append("补录完成日期");
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(frame->DBGridEh1->FrozenCols(), 2);
    EXPECT_EQ(frame->LookField(), "l_id");
    const DataGridColumn* shareClass = frame->DBGridEh1->FindColumn("l_syrlb");
    // Keys and texts belong together by index, so "2" is shown as 优先级.
    EXPECT_EQ(shareClass->KeyList(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(shareClass->PickList(), (QStringList{"普通", "优先级", "次级"}));
    EXPECT_EQ(frame->DBGridEh1->FindColumn("l_ztbh")->PickList(),
              (QStringList{"1_账套一", "2_账套二", "3_账套三"}));
    EXPECT_EQ(frame->objectName(), "");
    EXPECT_EQ(frame->parentWidget(), &owner);
}

TEST_P(TAListFrame, ListsWithTheTypeCodeAddedToTheListDocument) {
    frame->RefreshList();
    ASSERT_EQ(ListCalls().size(), 1);
    // Compared as text, so lb must come last and the rest of the document must stay unchanged.
    EXPECT_EQ(
        ListCalls()[0].params,
        QString(R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1" lb="%1"/>)")
            .arg(Type().lb));
    EXPECT_EQ(frame->dsData()->RecordCount(), 3);
    EXPECT_EQ(frame->dsData(), frame->ADODataSet1);
}

TEST_P(TAListFrame, WithoutAChosenBookNothingIsAskedOrAdded) {
    booksChosen = false;
    frame->RefreshList();
    QVariant newId;
    // Would accept any dialog that opened, so the refusal has to come from the missing book and
    // not from a cancelled dialog.
    const ModalDriver driver([](QDialog*) { return mrOk; });
    EXPECT_FALSE(frame->AddNode(newId));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(driver.Calls(), 0);
}

// Three cases settle whose decimals count. Book 1 alone uses its own 0 although the current book 2
// has 4; books 1 and 3 together use the 4 of the current book; book 3 alone has no value set and
// gets 2, not the 0 of the current book 1.
TEST_P(TAListFrame, FormatsQuantitiesByTheBooksDecimals) {
    host.SetParam(1, "JCSZ_ZCFEXSWS", "0");
    host.SetParam(2, "JCSZ_ZCFEXSWS", "4");
    const QList<std::tuple<QString, QString, QString>> cases{
        {"1", "2", "#,##0.;-#,##0."},           // one book: its own decimals
        {"1,3", "2", "#,##0.0000;-#,##0.0000"}, // several: the host's current book's
        {"3", "1", "#,##0.00;-#,##0.00"},       // the default
    };
    for (const auto& [books, current, format] : cases) {
        host.accountBook = current;
        // A new frame for each case; the earlier ones stay with owner until the test ends. The
        // callback therefore holds its own copy of the book text, which does not depend on the
        // loop.
        frame = static_cast<TTAListFrame*>(
            Type().create(&owner, Type().code, [&, books = books](QString& xml) {
                xml = QString(R"(<param ztbh="%1" fhzt="0"/>)").arg(books);
                return true;
            }));
        frame->RefreshList();
        const DataSetPtr data = frame->dsData();
        // The answer declares this column as l_sgsl, so the lookup must ignore case.
        EXPECT_EQ(data->DisplayFormat(data->FieldIndex("L_SGSL")), format) << books.toStdString();
        EXPECT_EQ(data->DisplayFormat(data->FieldIndex("EN_SGJE")), ",##0.00");
        EXPECT_EQ(data->DisplayText(0, data->FieldIndex("EN_SGJE")), "99.13");
        EXPECT_EQ(data->FieldIndex("en_hksxf"), -1); // missing fields are left alone
    }
}

TEST_P(TAListFrame, NumbersAreFloatingPointWhateverTheAnswerDeclares) {
    // Exact decimals in the answer, the id among them with more places than a double keeps.
    host.Answer(ListService(Type()), 0,
                Recordset({{"l_id", "number", 6}, {"l_ztbh", "int"}, {"EN_SGJE", "number", 2}})
                    .Row({"41.000000", 1, "1234.50"})
                    .Xml());
    frame->RefreshList();
    const DataSetPtr data = frame->dsData();
    for (const char* field : {"l_id", "EN_SGJE"})
        EXPECT_EQ(data->FieldTypeOf(data->FieldIndex(field)), FieldType::Float) << field;
    // The text 41.000000 has become the double 41, so the id no longer carries the places of the
    // answer.
    EXPECT_EQ(frame->GetCurrentID(), QVariant(41.0));
    EXPECT_EQ(data->DisplayText(0, data->FieldIndex("EN_SGJE")), "1,234.50");
}

TEST_P(TAListFrame, AFailedQueryIsShownEvenWithoutTextAndKeepsTheRows) {
    frame->RefreshList();
    // Fails one call only; the standing answer of the fixture applies again afterwards. The three
    // rows come from the first refresh and must outlive the failed one.
    host.AnswerOnce(ListService(Type()), -1);
    frame->RefreshList();
    EXPECT_EQ(host.messages, (QList<Message>{{"", "获取数据错误", 16}}));
    EXPECT_EQ(frame->dsData()->RecordCount(), 3);
}

TEST_P(TAListFrame, AddOpensTheNewRecordDialog) {
    const ModalDriver driver([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle().right(2), "新增");
        return mrCancel;
    });
    QVariant newId;
    EXPECT_FALSE(frame->AddNode(newId));
    EXPECT_EQ(driver.Calls(), 1);
}

// One batch command with its service and texts. The handler is a pointer to member, so one test
// body can run all three commands on the frame; delete_ marks the command whose request also
// carries fhzt.
struct BatchCase {
    const char* act;
    const char* service;
    const char* question; // %1: count
    const char* caption;
    const char* failure;
    bool (TTAListFrame::*handler)(const QVariant&);
    bool delete_;
};

const QList<BatchCase>& BatchCases() {
    // Static, so the entries stay at one address and a test may keep pointers to them.
    static const QList<BatchCase> cases{
        {"delete", "RIViru_Del_Info_XT", "当前选择的记录有%1条可删除，请确认是否批量删除？",
         "批量删除", "删除数据", &TTAListFrame::DelNode, true},
        {"verify", "RIViru_Verify_XT", "当前选择的记录有%1条可复核，请确认是否批量复核通过？",
         "批量复核", "修改复核", &TTAListFrame::VerifyNode, false},
        {"undo", "RIViru_Undo_XT", "当前选择的记录有%1条可撤销修改，请确认是否批量撤销？",
         "批量撤销", "撤销修改", &TTAListFrame::UndoNode, false},
    };
    return cases;
}

// The requests are compared as text, so fhzt has to stand before id here.
QString BatchDocument(const BatchCase& c, int id) {
    return c.delete_ ? ParamsText({{"fhzt", "0"}, {"id", QString::number(id)}})
                     : ParamsText({{"id", QString::number(id)}});
}

// The batch counts as done when at least one record went through. With SecondFails, 10 succeeds
// and 30 is refused: two requests and true. With FirstFails the refusal of 10 keeps 30 from being
// sent: one request and false. Cancelling the question sends nothing.
TEST_P(TAListFrame, ABatchAsksOnceAndStopsAtTheFirstFailure) {
    struct Outcome {
        const char* name;
        int okReply;
        QList<int> statuses; // per sent request
        int sent;
        bool result;
    };
    const QList<Outcome> outcomes{{"Cancelled", MsgBox::IdCancel, {}, 0, false},
                                  {"AllDone", MsgBox::IdOK, {0, 0}, 2, true},
                                  {"SecondFails", MsgBox::IdOK, {0, -1}, 2, true},
                                  {"FirstFails", MsgBox::IdOK, {-1}, 1, false}};
    for (const BatchCase& c : BatchCases()) {
        for (const Outcome& o : outcomes) {
            // All three rows are selected but only 10 and 30 are offered, so 20 must not be sent
            // and the question must name 2, not 3.
            SelectAllOffering(QVariantList{2, 10, 30, QVariant()});
            // Comes after the selection, so the list request of the refresh is not among the
            // records.
            host.ClearRecords();
            host.ReplyToMessages({o.okReply});
            // One answer is queued for each request expected, in the order of the ids.
            for (int status : o.statuses)
                host.AnswerOnce(c.service, status, QString(), status < 0 ? "拒绝" : "");
            const bool result = (frame->*c.handler)(10);
            const QString what = QString("%1 %2").arg(c.act, o.name);
            EXPECT_EQ(result, o.result) << what.toStdString();
            QList<Message> messages{{QString(c.question).arg(2), c.caption, 289}};
            // The refusal text of the service is shown after the question, under the caption for
            // failures and not under that of the batch.
            if (o.statuses.contains(-1))
                messages.append({"拒绝", c.failure, 48});
            EXPECT_EQ(host.messages, messages) << what.toStdString();
            QStringList sent;
            for (const ScriptedHost::Call& call : host.CallsOf(c.service))
                sent.append(call.params);
            // The requests sent must be the first ones of the offered order, cut off where the
            // batch stopped.
            const QStringList expected =
                QStringList{BatchDocument(c, 10), BatchDocument(c, 30)}.mid(0, o.sent);
            EXPECT_EQ(sent, expected) << what.toStdString();
            EXPECT_EQ(acts.last(), c.act);
        }
    }
}

// The fhzt of a delete request follows the frame's own switch. The other delete tests expect "0"
// although kListDocument says fhzt="1", so the list document is not its source.
TEST_P(TAListFrame, DeleteCarriesTheFrameVerificationSwitch) {
    frame->SetVerifyEnabled(true);
    OfferOnly(QVariantList{1, 20});
    EXPECT_TRUE(frame->DelNode(20));
    ASSERT_EQ(host.CallsOf("RIViru_Del_Info_XT").size(), 1);
    EXPECT_EQ(host.CallsOf("RIViru_Del_Info_XT")[0].params,
              ParamsText({{"fhzt", "1"}, {"id", "20"}}));
}

// Delete and undo act on the offered id: 10 is passed, 20 is offered, and the request names 20.
// One record gets a question without a count, even in multiple selection. Verify is left out
// because it opens a dialog for a single record.
TEST_P(TAListFrame, OneRecordIsAskedAboutSingly) {
    const QList<std::tuple<const BatchCase*, QString, QString>> single{
        {&BatchCases()[0], "请确认是否删除当前所选的记录？", "确认删除"},
        {&BatchCases()[2], "请确认是否撤销修改当前所选的记录？", "撤销修改"}};
    for (bool multiSelect : {false, true}) {
        for (const auto& [c, question, caption] : single) {
            frame->RefreshList();
            frame->SetMultiSelect(multiSelect); // in multiple selection the current row alone
            OfferOnly(QVariantList{1, 20});
            host.ClearRecords();
            EXPECT_TRUE((frame->*(c->handler))(10));
            EXPECT_EQ(host.messages, (QList<Message>{{question, caption, 289}}));
            ASSERT_EQ(host.CallsOf(c->service).size(), 1);
            EXPECT_EQ(host.CallsOf(c->service)[0].params, BatchDocument(*c, 20));
        }
    }
}

// Unlike delete and undo, a single verification uses the passed id 10 and not the offered 20. It
// asks the service for the record and opens the dialog; after a cancel it returns false and no
// verify request may be sent.
TEST_P(TAListFrame, VerifyingOneRecordOpensItsDialogForThePassedId) {
    frame->RefreshList();
    OfferOnly(QVariantList{1, 20});
    Subscription record;
    record.id = 10;
    record.flag = 1;
    host.Answer("RIViru_Item_XT", 0, ItemAnswer({record}));
    const ModalDriver driver([](QDialog*) { return mrCancel; });
    EXPECT_FALSE(frame->VerifyNode(10));
    EXPECT_EQ(driver.Calls(), 1);
    EXPECT_EQ(AttributesOf(host.CallsOf("RIViru_Item_XT")[0].params).first().second, "10");
    EXPECT_TRUE(host.CallsOf("RIViru_Verify_XT").isEmpty());
}

TEST_P(TAListFrame, NothingOfferedDoesNothing) {
    frame->RefreshList();
    const ModalDriver driver([](QDialog*) { return mrOk; });
    // A Null answer and a list with count 0 both mean that there is nothing to work on, and
    // neither may lead to a question, a dialog or a request.
    for (const QVariant& selects : {QVariant(), QVariant(QVariantList{0, QVariant()})}) {
        OfferOnly(selects);
        for (const BatchCase& c : BatchCases())
            EXPECT_FALSE((frame->*c.handler)(10)) << c.act;
    }
    // An empty function takes the callback away altogether, and the command must cope with that
    // too.
    frame->SetMultiSelectAction({});
    EXPECT_FALSE(frame->DelNode(10));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(driver.Calls(), 0);
    for (const char* service :
         {"RIViru_Del_Info_XT", "RIViru_Verify_XT", "RIViru_Undo_XT", "RIViru_Item_XT"})
        EXPECT_TRUE(host.CallsOf(service).isEmpty()) << service;
}

TEST_P(TAListFrame, TheListIsReloadedOnlyAfterARecordWasDone) {
    frame->RefreshList();
    OfferOnly(QVariantList{1, 20});
    // Only the first delete is refused, so the list count stays at 1 after it and reaches 2 once
    // the second delete succeeds.
    host.AnswerOnce("RIViru_Del_Info_XT", -1, QString(), "拒绝");
    frame->acDelExecute();
    EXPECT_EQ(ListCalls().size(), 1);
    frame->acDelExecute();
    EXPECT_EQ(ListCalls().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Types, TAListFrame, ::testing::ValuesIn(TATypeCases()), CaseName);

} // namespace
