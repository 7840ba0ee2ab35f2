/*
 * Checks that the cash types agree across their table, the catalogue, their declarations, their
 * dialogs and the service calls they make. One plain test compares whole lists, and the
 * parameterised tests then run for each case of CashTypeCases. A scripted host supplies service
 * answers and records calls and messages, so a test sets its answers first, drives a frame or
 * dialog, and reads the records afterwards.
 */
#include "business/cash/CashTypeDecl.h"
#include "business/common/BusinessType.h"
#include "business/engine/TADeclCheck.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "tests/business/CashTest.h"

#include <QLabel>
#include <QPushButton>

namespace {

using Message = ScriptedHost::Message;

// The list query without a type: the frame is expected to add lb as the last attribute.
const QString kListDocument =
    R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1"/>)";

using CashTypes = CashTest;

// Comparing whole lists catches a missing, extra or misplaced type, which the per-type tests below
// could not notice.
TEST(CashTypeTable, HoldsTheFourteenCashTypesInCatalogueOrder) {
    QStringList rows;
    for (const CashTypeRow& row : CashTypeRows())
        rows.append(row.code);
    QStringList expected;
    for (const CashTypeCase& c : CashTypeCases())
        expected.append(c.code);
    EXPECT_EQ(rows, expected);
    QStringList catalogued;
    for (const BusinessCatalogueEntry& entry : TABusinessCatalogue())
        if (entry.groupPath == kCashGroup)
            catalogued.append(entry.code);
    EXPECT_EQ(catalogued, expected);
    // SG begins the codes SGKDZ, SGTK and SGFZF but is no code itself, so the lookup must match
    // the full text.
    EXPECT_EQ(FindCashTypeRow("SG"), nullptr);
}

TEST_P(CashTypes, StandInTheTableTheCatalogueAndTheTypeListAlike) {
    const CashTypeRow* row = FindCashTypeRow(Type().code);
    // Stops the test here when the row is missing, because the next line dereferences it.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->variant, Type().variant);
    const TATypeDecl& decl = CashTypeDecl(Type().code);
    EXPECT_EQ(CheckTypeDecl(decl), QStringList());
    EXPECT_EQ(decl.Business().lb, Type().lb);
    EXPECT_EQ(decl.Business().family, ServiceFamily::Cash);
    EXPECT_EQ(decl.dialog.displayName, Type().name);
    const BusinessCatalogue& catalogue = TABusinessCatalogue();
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const auto& e) { return e.code == Type().code; });
    // The iterator is read below, so a code absent from the catalogue must end the test first.
    ASSERT_NE(entry, catalogue.end());
    EXPECT_EQ(entry->caption, Type().name);
    EXPECT_EQ(entry->groupPath, kCashGroup);
    EXPECT_EQ(entry->create, Type().create);
}

TEST_P(CashTypes, ListWithTheTypeCodeAsAnInteger) {
    QWidget owner;
    // The callback plays the part of the query form: it fills in the document and answers true to
    // let the listing proceed.
    TBaseListFrame* frame = Type().create(&owner, Type().code, [](QString& xml) {
        xml = kListDocument;
        return true;
    });
    frame->RefreshList();
    const QList<ScriptedHost::Call> lists = host.CallsOf("TTAZJLS_INFO_XT");
    ASSERT_EQ(lists.size(), 1);
    // The whole text is compared, so attribute order counts. For RGTK, whose lb is 2, the document
    // must end in lb="2".
    EXPECT_EQ(
        lists[0].params,
        QString(R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1" lb="%1"/>)")
            .arg(Type().lb));
    // The cash list reads no system parameter.
    EXPECT_TRUE(host.CallsOf("Get_Account_SysParam").isEmpty());
}

TEST_P(CashTypes, AddWithTheTypeCodeAsTextToTheCashService) {
    // The status of a successful add is the new record's id, so 88 must come back through newId.
    host.Answer("TTAZJLS_Add_XT", 88);
    // The driver acts on the modal dialog in the user's place: it enters an amount, presses OK and
    // hands back the result the click produced.
    const ModalDriver driver([](QDialog* dialog) {
        dialog->findChild<TCurrencyEdit*>("edtJE")->SetValue(10);
        dialog->findChild<QPushButton*>("BBtnOK")->click();
        return dialog->result();
    });
    QVariant newId;
    EXPECT_TRUE(Type().entries.showAdd("1", newId));
    EXPECT_EQ(newId.toInt(), 88);
    const QList<ScriptedHost::Call> adds = host.CallsOf("TTAZJLS_Add_XT");
    ASSERT_EQ(adds.size(), 1);
    const Attributes sent = AttributesOf(adds[0].params);
    // Calling first() on an empty list is invalid, hence the assertion before it.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), qMakePair(QString("lb"), QString::number(Type().lb)));
    // The cash types have their own add service, so the one used by other types must stay silent.
    EXPECT_TRUE(host.CallsOf("RIViru_Add_XT").isEmpty());
}

TEST_P(CashTypes, CaptionsAreBuiltFromTheTypesName) {
    const QString& name = Type().name;
    const QList<std::tuple<EditMode, QString, QString>> modes{
        {EditMode::View, name + "－查看", "查看" + name + "信息"},
        {EditMode::New, name + "－新增", "新增" + name + "信息"},
        {EditMode::Edit, name + "－编辑", "编辑" + name + "信息"},
        {EditMode::Verify, name + "－复核", "复核" + name + "信息"},
    };
    // A new dialog for each mode keeps the texts of one mode from hiding a failure in the next.
    for (const auto& [mode, title, description] : modes) {
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(mode);
        EXPECT_EQ(dialog->LabelTitle->text(), title);
        EXPECT_EQ(dialog->windowTitle(), title);
        EXPECT_EQ(dialog->LabelDesc->text(), description);
    }
    // In verify mode the caption depends on the loaded record's l_xgbz. For RGTK a record with
    // flag 3 gives "认购退款－删除复核", while flag 0 gives the plain "认购退款－复核".
    const QList<std::pair<int, QString>> flags{
        {1, name + "－新增复核"}, {3, name + "－删除复核"}, {0, name + "－复核"}};
    for (const auto& [flag, caption] : flags) {
        CashRecord record;
        record.flag = flag;
        host.Answer("TTAZJLS_Item_XT", 0, CashItemAnswer(Type().variant, {record}));
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetRecordID(record.id);
        dialog->SetEditMode(EditMode::Verify);
        // The flag arrives with the item, so the captions can be checked only after a successful
        // load.
        ASSERT_TRUE(dialog->LoadItem());
        EXPECT_EQ(dialog->windowTitle(), caption);
        EXPECT_EQ(dialog->LabelTitle->text(), caption);
    }
    EXPECT_TRUE(host.messages.isEmpty());
}

// The book set-up reads the four cash parameters in order and no decimal places, and no
// list is filled from a dictionary.
TEST_P(CashTypes, SetUpReadsOnlyTheCashParameters) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    // Drops the calls made while the dialog was created, leaving those of the set-up to be
    // counted.
    host.ClearRecords();
    dialog->SetEditMode(EditMode::New);
    dialog->InitControls(TTAEditForm::ifBook);
    QStringList read;
    for (const ScriptedHost::Call& call : host.CallsOf("Get_Account_SysParam"))
        for (const auto& [name, value] : AttributesOf(call.params))
            if (name == "Param")
                read.append(value);
    EXPECT_EQ(read,
              (QStringList{"TAQS_SFAGZRQS", "TAQS_SYLMXHSBZ", "PTSZ_SFJGHFJ", "JJZCFEKMSFFQ"}));
    EXPECT_TRUE(host.CallsOf("RIViru_GetXtfz").isEmpty());
    for (const QString yesNo : {"cbsfbl", "cbfktkbz", "cbfhbjsyfp"}) {
        // The lookup may find nothing, since cbfhbjsyfp belongs to the flag variant. Where a list
        // exists, its texts and values pair up by position: 否 is "0" and 是 is "1".
        if (auto* list = dialog->findChild<TqnComboBoxValue*>(yesNo)) {
            EXPECT_EQ(list->Items(), (QStringList{"否", "是"})) << yesNo.toStdString();
            EXPECT_EQ(list->Values(), (QStringList{"0", "1"})) << yesNo.toStdString();
        }
    }
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbbfzh")->Values(), QStringList{"0"});
    EXPECT_EQ(Get<TCurrencyEdit>(*dialog, "edtJE")->DisplayFormat(), ",0.00;-,0.00");
}

// Five parameterised tests over fourteen cases give 70 runs, each named after its type code.
INSTANTIATE_TEST_SUITE_P(Cash, CashTypes, ::testing::ValuesIn(CashTypeCases()), CashCaseName);

} // namespace
