/*
 * Runs the list frame of each cash type against a scripted host and checks its columns, displayed
 * texts, queries and batch actions. The fixture stores a list answer in the host, then creates the
 * frame with a callback that supplies the chosen book. A test refreshes the list or calls a frame
 * method, then compares what the grid shows with the calls and messages the host recorded. The
 * batch tests also need selected rows and a multi-select action that names the ids on offer.
 */
#include "business/cash/CashTypeDecl.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridColumn.h"
#include "platform/toolkit/ModalRunner.h"
#include "tests/business/CashTest.h"
#include "tests/support/Recordset.h"

#include <QVariantList>

namespace {

using Message = ScriptedHost::Message;

const QString kListService = "TTAZJLS_INFO_XT";

// A list answer with the columns the variant's list service carries: l_blbz and l_syrlb
// set to show their texts, the amount and the fee with three decimals.
QString CashListAnswer(CashVariant variant, const QList<int>& ids) {
    // The row loop below appends values by position, so a column added or moved here needs the
    // same change there.
    QList<QPair<QString, QString>> columns{{"l_id", "int"},     {"l_ztbh", "int"},
                                           {"EN_JE", "r8"},     {"l_blbz", "int"},
                                           {"l_fktkbz", "int"}, {"l_syrlb", "int"}};
    if (variant == CashVariant::Fee)
        columns.append(qMakePair(QString("EN_HKSXF"), QString("r8")));
    // The variant's own column sits between l_syrlb and L_XGBZ, and Plain has none.
    if (variant == CashVariant::Flag)
        columns.append(qMakePair(QString("l_fhbjsyfp"), QString("int")));
    columns.append(qMakePair(QString("L_XGBZ"), QString("int")));
    QList<QVariantList> rows;
    for (int id : ids) {
        // 1234.567 has more decimals than the grid shows, so a correct display must round it to
        // 1,234.57. l_blbz is 1 and l_fktkbz 0, which makes both yes/no texts appear in one row.
        QVariantList row{id, 1, 1234.567, 1, 0, 2};
        // 8.125 is exact in binary, a true tie: the expected text 8.13 shows that halves round up
        // here and not to the even digit.
        if (variant != CashVariant::Plain)
            row.append(variant == CashVariant::Fee ? QVariant(8.125) : QVariant(1));
        row.append(0);
        rows.append(row);
    }
    return Rows(columns, rows);
}

class CashList : public CashTest {
protected:
    // The answer must be in the host before a test refreshes. A test can replace it through
    // Answer, or override it for one call through AnswerOnce.
    CashList() {
        host.Answer(kListService, 0, CashListAnswer(Type().variant, {10, 20, 30}));
        // The cast is unchecked, so create has to return a TTAListFrame for each cash type. The
        // callback captures the fixture and reads booksChosen when it is called, which lets a test
        // switch it after the frame exists.
        frame = static_cast<TTAListFrame*>(Type().create(&owner, Type().code, [this](QString& xml) {
            if (!booksChosen)
                return false;
            xml = R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1"/>)";
            return true;
        }));
    }
    QStringList Titles() const {
        QStringList titles;
        for (int i = 0; i < frame->DBGridEh1->ColumnCount(); ++i)
            titles.append(frame->DBGridEh1->Column(i)->Title());
        return titles;
    }
    QString Shown(const QString& field, int row) const {
        // The field must have a grid column, because the lookup result is used without a null
        // check.
        return frame->DBGridEh1->DisplayText(frame->DBGridEh1->FindColumn(field)->Index(), row);
    }
    // Brings the frame to the point where a batch handler can run. The first element of selects is
    // the number of records and the rest are their ids, as in {3, 10, 20, 30}.
    void SelectAllOffering(const QVariant& selects) {
        // The rows have to be loaded before the title clicks, or there would be nothing to select.
        frame->RefreshList();
        frame->SetMultiSelect(true);
        const int column = frame->DBGridEh1->FindColumn("_Select")->Index();
        frame->SelectTitleClick(column); // clears the current row's selection
        frame->SelectTitleClick(column); // selects every row
        // The lambda keeps its own copy of selects, since the frame calls it after this function
        // has returned.
        frame->SetMultiSelectAction(
            [selects](QObject*, QVariant& answer, const QString&) { answer = selects; });
    }

    QWidget owner;
    bool booksChosen = true;
    // Not deleted by the fixture: owner is its parent widget and destroys it.
    TTAListFrame* frame = nullptr;
};

const QStringList kLeadingTitles{"账套名称", "基金代码", "销售日期", "确认日期", "金额",
                                 "受益人",   "是否补录", "是否退款", "份额类别", "期次"};

// No refresh comes first, so the columns must stand as soon as the frame is created.
TEST_P(CashList, ShowsTheColumnsOfItsVariant) {
    QStringList expected = kLeadingTitles;
    if (Type().variant == CashVariant::Fee)
        expected.append("划款手续费");
    if (Type().variant == CashVariant::Flag)
        expected.append("返还本金并收益分配");
    expected.append("本方账户");
    EXPECT_EQ(Titles(), expected);
    // Ten leading titles and the closing 本方账户 make 11; the Fee or Flag column makes 12.
    EXPECT_EQ(Titles().size(), Type().variant == CashVariant::Plain ? 11 : 12);
    EXPECT_EQ(frame->DBGridEh1->FrozenCols(), 2);
    EXPECT_EQ(frame->LookField(), "l_id");
    for (const char* yesNo : {"l_blbz", "l_fktkbz", "l_fhbjsyfp"}) {
        const DataGridColumn* column = frame->DBGridEh1->FindColumn(yesNo);
        // l_fhbjsyfp exists in the Flag variant alone, so a missing column is skipped and not
        // counted as a failure.
        if (!column)
            continue;
        // Keys and texts pair up by position: 0 shows 否 and 1 shows 是.
        EXPECT_EQ(column->KeyList(), (QStringList{"0", "1"})) << yesNo;
        EXPECT_EQ(column->PickList(), (QStringList{"否", "是"})) << yesNo;
    }
    EXPECT_EQ(frame->DBGridEh1->FindColumn("l_ztbh")->PickList(),
              (QStringList{"1_账套一", "2_账套二", "3_账套三"}));
    EXPECT_EQ(frame->objectName(), "");
    EXPECT_EQ(frame->parentWidget(), &owner);
}

// The two flag types differ only in the width of their flag column.
TEST(CashListFlag, TheRedemptionColumnIsWiderThanTheDividendOne) {
    const QList<std::pair<QString, QString>> cases{
        {"SHKZF", "width=120;title=返还本金并收益分配;align=center"},
        {"FHKZF", "width=100;title=返还本金并收益分配;align=center"}};
    for (const auto& [code, layout] : cases) {
        const QList<TColumnDecl>& columns = CashTypeDecl(code).list.columns;
        // Stops the test before index 10 is read from a shorter list. That index is the eleventh
        // column, right after the ten shared ones.
        ASSERT_EQ(columns.size(), 12);
        EXPECT_EQ(columns[10].field, "l_fhbjsyfp");
        EXPECT_EQ(columns[10].layout, layout) << code.toStdString();
    }
}

TEST_P(CashList, ShowsCodesAsTextsAndFormatsTheAmounts) {
    frame->RefreshList();
    const DataSetPtr data = frame->dsData();
    ASSERT_EQ(data->RecordCount(), 3);
    EXPECT_EQ(data->DisplayFormat(data->FieldIndex("EN_JE")), ",##0.00");
    EXPECT_EQ(Shown("en_je", 0), "1,234.57");
    EXPECT_EQ(Shown("l_blbz", 0), "是");
    EXPECT_EQ(Shown("l_fktkbz", 0), "否");
    EXPECT_EQ(Shown("l_syrlb", 0), "优先级");
    if (Type().variant == CashVariant::Fee) {
        EXPECT_EQ(data->DisplayFormat(data->FieldIndex("EN_HKSXF")), ",##0.00");
        EXPECT_EQ(Shown("en_hksxf", 0), "8.13");
    }
    if (Type().variant == CashVariant::Flag) {
        EXPECT_EQ(Shown("l_fhbjsyfp", 0), "是");
    }
    // Showing the list must not ask the host for book parameters.
    EXPECT_TRUE(host.CallsOf("Get_Account_SysParam").isEmpty());
}

TEST_P(CashList, AFailedQueryIsShownUnderItsTitleAndKeepsTheRows) {
    frame->RefreshList();
    // Overrides a single answer: the first refresh has loaded three rows, and the second one fails
    // with this text.
    host.AnswerOnce(kListService, -1, QString(), "连接中断");
    frame->RefreshList();
    EXPECT_EQ(host.messages, (QList<Message>{{"连接中断", "获取数据错误", 16}}));
    EXPECT_EQ(frame->dsData()->RecordCount(), 3);
}

TEST_P(CashList, WithoutAChosenBookNothingIsAskedOrAdded) {
    booksChosen = false;
    frame->RefreshList();
    QVariant newId;
    // Would accept any dialog that opened, so zero calls proves that none did.
    const ModalDriver driver([](QDialog*) { return mrOk; });
    EXPECT_FALSE(frame->AddNode(newId));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(driver.Calls(), 0);
}

TEST_P(CashList, AddOpensTheTypesNewRecordDialog) {
    const ModalDriver driver([this](QDialog* dialog) {
        // This check runs while the dialog is open; the call count below proves that it ran at
        // all.
        EXPECT_EQ(dialog->windowTitle(), Type().name + "－新增");
        return mrCancel;
    });
    QVariant newId;
    EXPECT_FALSE(frame->AddNode(newId));
    EXPECT_EQ(driver.Calls(), 1);
}

// One batch action with the service, question and caption it must use. The handlers share a
// signature, so a member pointer lets one test body drive all three.
struct BatchCase {
    const char* act;
    const char* service;
    const char* question; // %1: count
    const char* caption;
    bool (TTAListFrame::*handler)(const QVariant&);
    bool delete_;
};

const QList<BatchCase>& BatchCases() {
    static const QList<BatchCase> cases{
        {"delete", "TTAZJLS_Del_Info_XT", "当前选择的记录有%1条可删除，请确认是否批量删除？",
         "批量删除", &TTAListFrame::DelNode, true},
        {"verify", "TTAZJLS_Verify_XT", "当前选择的记录有%1条可复核，请确认是否批量复核通过？",
         "批量复核", &TTAListFrame::VerifyNode, false},
        {"undo", "TTAZJLS_Undo_XT", "当前选择的记录有%1条可撤销修改，请确认是否批量撤销？",
         "批量撤销", &TTAListFrame::UndoNode, false},
    };
    return cases;
}

TEST_P(CashList, ACancelledBatchSendsNothing) {
    for (const BatchCase& c : BatchCases()) {
        SelectAllOffering(QVariantList{3, 10, 20, 30});
        // Drops the list request made by the refresh in SelectAllOffering; otherwise the check for
        // no list calls below would fail.
        host.ClearRecords();
        host.ReplyToMessages({MsgBox::IdCancel});
        EXPECT_FALSE((frame->*c.handler)(10)) << c.act;
        // The count in the question comes from the offer: with three ids on offer, %1 becomes 3.
        EXPECT_EQ(host.messages, (QList<Message>{{QString(c.question).arg(3), c.caption, 289}}))
            << c.act;
        EXPECT_TRUE(host.CallsOf(c.service).isEmpty()) << c.act;
        EXPECT_TRUE(host.CallsOf(kListService).isEmpty()) << c.act;
    }
}

TEST_P(CashList, AConfirmedBatchGoesToTheCashServicesRecordByRecord) {
    for (const BatchCase& c : BatchCases()) {
        // All three rows are selected but just 10 and 30 are offered, so the calls must follow the
        // action's answer and leave 20 out.
        SelectAllOffering(QVariantList{2, 10, 30});
        frame->SetVerifyEnabled(true);
        host.ClearRecords();
        host.ReplyToMessages({MsgBox::IdOK});
        EXPECT_TRUE((frame->*c.handler)(10)) << c.act;
        QStringList sent;
        for (const ScriptedHost::Call& call : host.CallsOf(c.service))
            sent.append(call.params);
        // Delete sends fhzt ahead of the id, with the same value 1 as the chosen book's xml;
        // verify and undo send the id alone.
        const QStringList expected =
            c.delete_ ? QStringList{ParamsText({{"fhzt", "1"}, {"id", "10"}}),
                                    ParamsText({{"fhzt", "1"}, {"id", "30"}})}
                      : QStringList{ParamsText({{"id", "10"}}), ParamsText({{"id", "30"}})};
        EXPECT_EQ(sent, expected) << c.act;
        // The same action under the other service prefix must stay unused, for example
        // RIViru_Verify_XT for TTAZJLS_Verify_XT.
        EXPECT_TRUE(host.CallsOf(QString(c.service).replace("TTAZJLS", "RIViru")).isEmpty());
    }
}

TEST_P(CashList, VerifyingOneRecordOpensTheTypesVerifyDialog) {
    frame->RefreshList();
    // An offer of one record leads to the verify dialog and not to the batch question.
    frame->SetMultiSelectAction([](QObject*, QVariant& answer, const QString&) {
        answer = QVariantList{1, 20};
    });
    CashRecord record;
    record.id = 20;
    // Flag 1 gives the caption 新增复核.
    record.flag = 1;
    host.Answer("TTAZJLS_Item_XT", 0, CashItemAnswer(Type().variant, {record}));
    QString caption;
    const ModalDriver driver([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        return mrCancel;
    });
    EXPECT_FALSE(frame->VerifyNode(20));
    EXPECT_EQ(driver.Calls(), 1);
    EXPECT_EQ(caption, Type().name + "－新增复核");
    ASSERT_EQ(host.CallsOf("TTAZJLS_Item_XT").size(), 1);
    EXPECT_EQ(host.CallsOf("TTAZJLS_Item_XT")[0].params,
              ParamsText({{"id", "20"}, {"Action", "View"}}));
    EXPECT_TRUE(host.CallsOf("TTAZJLS_Verify_XT").isEmpty());
}

TEST_P(CashList, NumbersAreFloatingPointWhateverTheAnswerDeclares) {
    // Replaces the fixture's answer. The columns are declared as number and the values arrive as
    // text, yet both fields must become Float: "41.000000" is read back as 41.0.
    host.Answer(kListService, 0,
                Recordset({{"l_id", "number", 6}, {"l_ztbh", "int"}, {"EN_JE", "number", 2}})
                    .Row({"41.000000", 1, "2500.75"})
                    .Xml());
    frame->RefreshList();
    const DataSetPtr data = frame->dsData();
    for (const char* field : {"l_id", "EN_JE"})
        EXPECT_EQ(data->FieldTypeOf(data->FieldIndex(field)), FieldType::Float) << field;
    EXPECT_EQ(frame->GetCurrentID(), QVariant(41.0));
    EXPECT_EQ(data->DisplayText(0, data->FieldIndex("EN_JE")), "2,500.75");
}

INSTANTIATE_TEST_SUITE_P(Cash, CashList, ::testing::ValuesIn(CashTypeCases()), CashCaseName);

} // namespace
