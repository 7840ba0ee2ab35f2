/*
 * Runs the TA types of OtherTATypeCases through their dialogs and list frames and compares the
 * results with ExpectOf. Dialog tests either build a form directly or let an entry function open
 * it under a ModalDriver; the exact requests are then read back from the scripted host. TAOther
 * holds the dialog tests, and TAOtherList extends it with a frame for the grid and its commands.
 * Answers and settings must be scripted before the dialog or frame asks for them.
 */
#include "tests/business/TAOtherTypes.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridColumn.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Message = ScriptedHost::Message;

// Runs the entry function's dialog through `drive`, which answers the modal result.
template <class Drive> ModalDriver Driving(Drive drive) {
    // The callable is captured by value because the driver outlives this call. After the steps
    // have run, a dialog that closed itself reports its own result; one still visible, for example
    // after a refused OK, is answered with mrCancel so that the modal run ends.
    return ModalDriver([drive](QDialog* dialog) {
        drive(*static_cast<TTAEditForm*>(dialog));
        return dialog->isVisible() ? mrCancel : dialog->result();
    });
}

// Null is accepted and counts as unmarked, as the lookup by control name in RedControls may find
// nothing.
bool IsRed(const QWidget* widget) {
    return widget && FontColor(widget) == ColorOf(clRed);
}

class TAOther : public TATest {
protected:
    const OtherTypeExpect& Expect() const { return ExpectOf(Type()); }
    // The type number lb comes first and the type's own builder supplies the rest, so the sequence
    // matches the request text exactly.
    Attributes AddAttributes(const OtherRecord& record, bool verify) const {
        return Attributes{{"lb", QString::number(Type().lb)}} + Expect().request(record, verify);
    }
    // 52 is the default id of OtherRecord, so a record scripted without an explicit id fits this
    // request. Id and mode must be in place before LoadItem.
    std::unique_ptr<TTAEditForm> Loaded(EditMode mode) {
        std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetRecordID(52);
        dialog->SetEditMode(mode);
        EXPECT_TRUE(dialog->LoadItem());
        return dialog;
    }
    // The result follows the type's pair table, so expected lists have to use that order.
    QStringList RedControls(const TTAEditForm& dialog) const {
        QStringList red;
        for (const TAItemPair& pair : Type().type().dialog.pairs)
            if (IsRed(dialog.findChild<QWidget*>(pair.control)))
                red.append(pair.control);
        return red;
    }
    // Quantity inputs differ by type, edtSGSL or edtSHSL, so tests ask for the name through
    // Expect.
    TCurrencyEdit* Quantity(const TTAEditForm& dialog) const {
        return Get<TCurrencyEdit>(dialog, Expect().quantity);
    }
};

// Covers both verification settings, because fhzt changes from "1" to "0" between them while all
// other attributes stay the same.
TEST_P(TAOther, AddSendsEveryAttributeOfTheTypeInOrder) {
    for (bool verify : {true, false}) {
        SetVerify(verify);
        host.ClearRecords();
        // Scripted anew in each pass, as it answers only one call. The returned 57 is what showAdd
        // must hand back as the new id.
        host.AnswerOnce("RIViru_Add_XT", 57);
        const OtherRecord record;
        const ModalDriver driver = Driving([&](TTAEditForm& dialog) {
            // Fills and confirms inside the modal run. The same record then produces the expected
            // text, so each attribute can be traced to one of its fields.
            FillOther(dialog, record);
            dialog.BBtnOK->click();
        });
        QVariant newId;
        EXPECT_TRUE(Type().entries.showAdd("1", newId));
        EXPECT_EQ(newId.toInt(), 57);
        const QList<ScriptedHost::Call> adds = host.CallsOf("RIViru_Add_XT");
        ASSERT_EQ(adds.size(), 1);
        EXPECT_EQ(adds[0].params, ParamsText(AddAttributes(record, verify)));
        EXPECT_TRUE(host.messages.isEmpty());
    }
}

TEST_P(TAOther, EditSendsTheLoadedRecordBackWithItsIdLast) {
    OtherRecord record;
    // These values differ from the defaults of OtherRecord, and the two parties are swapped, so
    // values mixed up or not loaded would show in the request.
    record.quantity = 3000.25;
    record.party = "C02";
    record.party2 = "C01";
    record.trustGroup = "7";
    host.Answer("RIViru_Item_XT", 0, OtherItemAnswer(Type(), {record}));
    // Only OK is clicked and nothing is typed, so every value sent must come from the loaded row.
    const ModalDriver driver = Driving([](TTAEditForm& dialog) { dialog.BBtnOK->click(); });
    EXPECT_TRUE(Type().entries.showEdit(record.id));
    const QList<ScriptedHost::Call> edits = host.CallsOf("RIViru_Edit_XT");
    ASSERT_EQ(edits.size(), 1);
    // The expected text assumes verification is on, which this test leaves as the fixture sets it
    // up. An edit is the add request with the id appended.
    EXPECT_EQ(edits[0].params, ParamsText(AddAttributes(record, true) + Attributes{{"id", "52"}}));
    EXPECT_TRUE(host.messages.isEmpty()); // every column the dialog loads was there
}

// The expected state for one edit mode; readOnly applies to the quantity and the party input
// alike.
struct ModeCase {
    EditMode mode;
    const char* word;
    bool okVisible;
    const char* okCaption;
    bool readOnly;
};

TEST_P(TAOther, SetsCaptionsButtonAndInputsByMode) {
    const QList<ModeCase> modes{{EditMode::View, "查看", false, "确定", true},
                                {EditMode::New, "新增", true, "确定", false},
                                {EditMode::Edit, "编辑", true, "确定", false},
                                {EditMode::Verify, "复核", true, "复核", true}};
    // A new dialog for each mode, so that no state carries over from the mode before.
    for (const ModeCase& c : modes) {
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(c.mode);
        const QString title = Type().name + "－" + c.word;
        EXPECT_EQ(dialog->windowTitle(), title);
        EXPECT_EQ(dialog->LabelTitle->text(), title);
        EXPECT_EQ(dialog->LabelDesc->text(), c.word + Type().name + "信息");
        EXPECT_EQ(dialog->BBtnOK->isHidden(), !c.okVisible) << c.word;
        EXPECT_EQ(dialog->BBtnOK->text(), c.okCaption);
        EXPECT_EQ(IsReadOnly(Quantity(*dialog)), c.readOnly) << c.word;
        EXPECT_EQ(IsReadOnly(Get<QWidget>(*dialog, "cbbSYR")), c.readOnly) << c.word;
    }
}

TEST_P(TAOther, VerifyCaptionFollowsTheModificationFlag) {
    // Flag 2 is missing here because it comes with a second row and is covered by
    // APendingModificationIsVerifiedAgainstItsBaseRow.
    const QList<std::pair<int, QString>> flags{{1, "新增复核"}, {3, "删除复核"}, {0, "复核"}};
    for (const auto& [flag, word] : flags) {
        OtherRecord record;
        record.flag = flag;
        host.Answer("RIViru_Item_XT", 0, OtherItemAnswer(Type(), {record}));
        QString caption;
        QString title;
        QString description;
        // Starts as true so that the check below fails if the driver never ran.
        bool verifyView = true;
        const ModalDriver driver([&](QDialog* shown) {
            auto* dialog = static_cast<TTAEditForm*>(shown);
            caption = dialog->windowTitle();
            title = dialog->LabelTitle->text();
            description = dialog->LabelDesc->text();
            verifyView = !dialog->VerifyPanel->isHidden();
            // Cancelling makes showVerify return false, which is expected below for each flag.
            return mrCancel;
        });
        EXPECT_FALSE(Type().entries.showVerify(record.id));
        EXPECT_EQ(caption, Type().name + "－" + word);
        EXPECT_EQ(title, caption);
        EXPECT_EQ(description, "复核" + Type().name + "信息");
        EXPECT_FALSE(verifyView) << flag; // one row: nothing to compare
    }
}

// The dialog must start on the changed row, mark the differing inputs and let the user switch
// between the rows without losing the marks.
TEST_P(TAOther, APendingModificationIsVerifiedAgainstItsBaseRow) {
    OtherRecord base;
    OtherRecord changed;
    changed.flag = 2;
    changed.fund = "F001";
    changed.quantity = 1200;
    // Changed for every type, but it shows only for SYQZR, the one type whose item answer has the
    // second party column.
    changed.party2 = "C01";
    host.Answer("RIViru_Item_XT", 0, OtherItemAnswer(Type(), {base, changed}));
    const std::unique_ptr<TTAEditForm> dialog = Loaded(EditMode::Verify);
    EXPECT_EQ(dialog->windowTitle(), Type().name + "－修改复核");
    EXPECT_FALSE(dialog->VerifyPanel->isHidden());
    EXPECT_EQ(Quantity(*dialog)->Value(), 1200);
    // The order is that of the pair table, which puts the second party between the fund and the
    // quantity.
    const QStringList twoParties{"cbJJDM", "cbbSYR2", "edtSGSL"};
    const QStringList expected =
        Type().code == "SYQZR" ? twoParties : QStringList{"cbJJDM", Expect().quantity};
    EXPECT_EQ(RedControls(*dialog), expected);
    EXPECT_TRUE(IsRed(LabelOf(*dialog, Expect().quantity)));
    // The trust group is the same in both rows, which makes it the control case for an unmarked
    // label.
    EXPECT_FALSE(IsRed(LabelOf(*dialog, "cbbSjly")));
    EXPECT_TRUE(host.messages.isEmpty());

    // RadioButton1 shows the base row, RadioButton2 the changed one. Base values are the
    // OtherRecord defaults, 1000 and F002.
    dialog->RadioButton1->click();
    EXPECT_EQ(Quantity(*dialog)->Value(), 1000);
    EXPECT_EQ(Get<TComboBox>(*dialog, "cbJJDM")->Text(), "F002");
    EXPECT_EQ(RedControls(*dialog), expected);
    dialog->RadioButton2->click();
    EXPECT_EQ(Quantity(*dialog)->Value(), 1200);
    EXPECT_EQ(Get<TComboBox>(*dialog, "cbJJDM")->Text(), "F001");
}

TEST_P(TAOther, QuantitiesOfZeroAreRefusedByTheirLabels) {
    // One pass for each required input: FHZT runs two, for quantity and amount, the other types
    // one.
    for (const RequiredInput& refused : Expect().required) {
        host.ClearRecords();
        const std::unique_ptr<TTAEditForm> dialog = Dialog();
        dialog->SetEditMode(EditMode::New);
        dialog->show();
        // All required inputs are made valid first, then one is set to zero, so the message can
        // only concern that one.
        for (const RequiredInput& input : Expect().required)
            Get<TCurrencyEdit>(*dialog, input.control)->SetValue(5);
        Get<TCurrencyEdit>(*dialog, refused.control)->SetValue(0);
        EXPECT_FALSE(dialog->notNullValue());
        EXPECT_EQ(host.messages, (QList<Message>{{"请输入『" + refused.label + "』", "提示", 48}}));
        EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QWidget*>(refused.control));
    }
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    for (const RequiredInput& input : Expect().required)
        Get<TCurrencyEdit>(*dialog, input.control)->SetValue(5);
    // Removes the refusal left by the last pass before checking that a complete dialog gives no
    // message.
    host.ClearRecords();
    EXPECT_TRUE(dialog->notNullValue());
    EXPECT_TRUE(host.messages.isEmpty());
}

// ---- List frame ---------------------------------------------------------------------------

const QString kListDocument =
    R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1"/>)";

class TAOtherList : public TAOther {
protected:
    // The document is copied into the callback, which may be called after this function has
    // returned. The frame is created on the fixture's owner widget, and the tests do not delete it
    // themselves.
    TTAListFrame* Frame(const QString& document = kListDocument) {
        return static_cast<TTAListFrame*>(
            Type().create(&owner, Type().code, [document](QString& xml) {
                xml = document;
                return true;
            }));
    }
    QWidget owner;
};

TEST_P(TAOtherList, DeclaresItsColumnsAndFreezesTwo) {
    TTAListFrame* frame = Frame();
    QStringList fields;
    QStringList titles;
    for (int i = 0; i < frame->DBGridEh1->ColumnCount(); ++i) {
        fields.append(frame->DBGridEh1->Column(i)->FieldName());
        titles.append(frame->DBGridEh1->Column(i)->Title());
    }
    EXPECT_EQ(fields, Expect().listFields);
    EXPECT_EQ(titles, Expect().listTitles);
    EXPECT_EQ(frame->DBGridEh1->FrozenCols(), 2);
    // Book entries have the form number, underscore, name, as in 1_账套一.
    EXPECT_EQ(frame->DBGridEh1->FindColumn("l_ztbh")->PickList(),
              (QStringList{"1_账套一", "2_账套二", "3_账套三"}));
    // SYQZR lists no share class, so the column may be missing. Where it exists, keys and texts
    // match by position: key 1 is 普通, key 3 is 次级.
    if (const DataGridColumn* shareClass = frame->DBGridEh1->FindColumn("l_syrlb")) {
        EXPECT_EQ(shareClass->KeyList(), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(shareClass->PickList(), (QStringList{"普通", "优先级", "次级"}));
    }
}

TEST_P(TAOtherList, ListsWithTheTypeCodeAndFormatsOnlyItsFields) {
    // Gives book 1 zero decimals, while book 3 has no setting here and falls back to two.
    host.SetParam(1, "JCSZ_ZCFEXSWS", "0");
    // Contains the quantity and amount columns of all types at once, so each type must also leave
    // the fields of the others unformatted.
    const QString answer = Rows({{"l_id", "int"},
                                 {"l_ztbh", "int"},
                                 {"L_SGSL", "r8"},
                                 {"L_SHSL", "r8"},
                                 {"EN_SGJE", "r8"},
                                 {"L_XGBZ", "int"}},
                                {{10, 1, 1234.5, 50.0, 99.125, 0}});
    host.Answer("RIViru_INFO_XT", 0, answer);
    // Both documents get the same answer, whose row names book 1. The format still changes, so it
    // follows the book in the query document and not the one in the row.
    const QList<std::pair<QString, QString>> cases{
        {kListDocument, "#,##0.;-#,##0."},
        {R"(<param ztbh="3" fhzt="0"/>)", "#,##0.00;-#,##0.00"}}; // the default decimals
    for (const auto& [document, quantityFormat] : cases) {
        host.ClearRecords();
        TTAListFrame* frame = Frame(document);
        frame->RefreshList();
        const QList<ScriptedHost::Call> lists = host.CallsOf("RIViru_INFO_XT");
        ASSERT_EQ(lists.size(), 1);
        // The frame adds lb as the last attribute of the caller's document; the replacement puts
        // it just before the closing characters.
        EXPECT_EQ(lists[0].params,
                  QString(document).replace("/>", QString(R"( lb="%1"/>)").arg(Type().lb)));
        const DataSetPtr data = frame->dsData();
        for (const QString field : {"L_SGSL", "L_SHSL", "EN_SGJE"}) {
            QString format;
            // The amount must be tested first, because FHZT names EN_SGJE in listFormatted too.
            // With an empty amountField no field matches here, and a field in neither member
            // expects an empty format.
            if (field == Expect().amountField)
                format = ",##0.00";
            else if (Expect().listFormatted.contains(field))
                format = quantityFormat;
            EXPECT_EQ(data->DisplayFormat(data->FieldIndex(field)), format)
                << field.toStdString() << " " << document.toStdString();
        }
    }
}

TEST_P(TAOtherList, CommandsOpenTheTypesDialogs) {
    TTAListFrame* frame = Frame();
    frame->RefreshList();
    // Supplies a selection directly, so no picker has to be operated during the test.
    frame->SetMultiSelectAction([](QObject*, QVariant& selects, const QString&) {
        selects = QVariantList{1, 52};
    });
    OtherRecord record;
    // Flag 1 is what turns the verification caption into 新增复核 below.
    record.flag = 1;
    host.Answer("RIViru_Item_XT", 0, OtherItemAnswer(Type(), {record}));
    QStringList captions;
    const ModalDriver driver([&](QDialog* dialog) {
        captions.append(dialog->windowTitle());
        return mrCancel;
    });
    QVariant newId;
    // Both commands return false because the driver cancels each dialog.
    EXPECT_FALSE(frame->AddNode(newId));
    EXPECT_FALSE(frame->VerifyNode(52));
    EXPECT_EQ(captions, (QStringList{Type().name + "－新增", Type().name + "－新增复核"}));
    // Adding loads no record, so the one item request belongs to VerifyNode.
    EXPECT_EQ(host.CallsOf("RIViru_Item_XT").size(), 1);
    EXPECT_TRUE(frame->DelNode(52));
    ASSERT_EQ(host.CallsOf("RIViru_Del_Info_XT").size(), 1);
    EXPECT_EQ(host.CallsOf("RIViru_Del_Info_XT")[0].params,
              ParamsText({{"fhzt", "0"}, {"id", "52"}}));
}

// Instantiated separately because GoogleTest registers tests by suite name: TAOtherList inherits
// the helpers of TAOther but does not run its tests again.
INSTANTIATE_TEST_SUITE_P(Types, TAOther, ::testing::ValuesIn(OtherTATypeCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Types, TAOtherList, ::testing::ValuesIn(OtherTATypeCases()), CaseName);

} // namespace
