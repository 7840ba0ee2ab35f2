#include "mainform/ActionRules.h"
#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridColumn.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "tests/business/FakeTAStore.h"
#include "tests/business/TATypeCases.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using Message = ScriptedHost::Message;

// The subscription list and dialogs over a store, the way the main form wires a frame:
// verification on, its batch handler deciding which records a command may touch.
class TACycle : public TATest {
protected:
    TACycle() : store(host) {
        frame = static_cast<TTAListFrame*>(Type().create(&owner, Type().code, [](QString& xml) {
            xml = R"(<param ztbh="1" begindate="20240101" enddate="20241231" fhzt="1"/>)";
            return true;
        }));
        frame->SetVerifyEnabled(true);
        frame->SetMultiSelectAction([this](QObject*, QVariant& selects, const QString& act) {
            selects = CollectFrameActionIDs(*frame, act, host.userId,
                                            [this](int book) { return host.BookGrant(book); });
        });
        frame->RefreshList();
    }

    // The flag and quantity the list shows for the current record.
    std::pair<int, double> Listed() const {
        const DataSetPtr data = frame->dsData();
        return {data->FieldValue("l_xgbz").toInt(), data->FieldValue("L_SGSL").toDouble()};
    }
    // Runs a command that opens one dialog, which `drive` handles.
    template <class Drive> void WithDialog(void (TTAListFrame::*command)(), Drive drive) {
        int shown = 0;
        const ModalDriver driver([&](QDialog* dialog) {
            ++shown;
            drive(*static_cast<TTAEditForm*>(dialog));
            return dialog->isVisible() ? mrCancel : dialog->result();
        });
        (frame->*command)();
        EXPECT_EQ(shown, 1);
    }

    FakeTAStore store;
    QWidget owner;
    TTAListFrame* frame = nullptr;
};

TEST_P(TACycle, AddVerifyModifyReviewAndUndo) {
    // The maker adds a record: it is pending until someone else verifies it.
    host.userId = 1;
    Subscription first;
    WithDialog(&TTAListFrame::acAddExecute, [&](TTAEditForm& dialog) {
        Fill(dialog, first);
        dialog.BBtnOK->click();
    });
    ASSERT_EQ(store.records.size(), 1);
    EXPECT_EQ(frame->GetCurrentID().toInt(), 1);
    EXPECT_EQ(Listed(), std::make_pair(1, 1000.5));
    EXPECT_EQ(frame->DBGridEh1->DisplayText(frame->DBGridEh1->FindColumn("L_XGBZ")->Index(),
                                            frame->dsData()->CurrentRow()),
              "新增");

    // The maker may not verify his own record: the rule offers nothing and nothing opens.
    const ModalDriver none([](QDialog*) { return mrOk; });
    frame->acVerifyExecute();
    EXPECT_EQ(none.Calls(), 0);

    // Another user verifies it in its dialog.
    host.userId = 2;
    WithDialog(&TTAListFrame::acVerifyExecute, [&](TTAEditForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "申购－新增复核");
        EXPECT_TRUE(dialog.VerifyPanel->isHidden());
        dialog.BBtnOK->click();
    });
    EXPECT_EQ(store.records[1].flag, 0);
    EXPECT_EQ(Listed(), std::make_pair(0, 1000.5));

    // The maker changes quantity and fund: a pending modification with two rows.
    host.userId = 1;
    WithDialog(&TTAListFrame::acEditExecute, [&](TTAEditForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "申购－编辑");
        Get<TCurrencyEdit>(dialog, "edtSGSL")->SetValue(1500);
        Get<TComboBox>(dialog, "cbJJDM")->SetText("F001");
        dialog.BBtnOK->click();
    });
    ASSERT_TRUE(store.records[1].pending.has_value());
    EXPECT_EQ(store.records[1].fields.value("sgsl"), "1000.5");
    EXPECT_EQ(store.records[1].pending->value("sgsl"), "1500");
    EXPECT_EQ(Listed(), std::make_pair(2, 1500.0));

    // The checker sees the change against the base row, and leaves without verifying.
    host.userId = 2;
    WithDialog(&TTAListFrame::acVerifyExecute, [&](TTAEditForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "申购－修改复核");
        EXPECT_FALSE(dialog.VerifyPanel->isHidden());
        auto* quantity = Get<TCurrencyEdit>(dialog, "edtSGSL");
        EXPECT_EQ(quantity->Value(), 1500);
        EXPECT_EQ(FontColor(quantity), ColorOf(clRed));
        EXPECT_EQ(FontColor(Get<TComboBox>(dialog, "cbJJDM")), ColorOf(clRed));
        EXPECT_NE(FontColor(Get<TCurrencyEdit>(dialog, "edtSGJE")), ColorOf(clRed));
        dialog.RadioButton1->click();
        EXPECT_EQ(quantity->Value(), 1000.5);
        EXPECT_EQ(Get<TComboBox>(dialog, "cbJJDM")->Text(), "F002");
        dialog.BBtnCancel->click();
    });
    EXPECT_EQ(store.records[1].flag, 2);

    // The change is undone: the record is back in force with its old values.
    host.ClearRecords();
    frame->acUndoExecute();
    EXPECT_EQ(host.messages,
              (QList<Message>{{"请确认是否撤销修改当前所选的记录？", "撤销修改", 289}}));
    EXPECT_EQ(store.records[1].flag, 0);
    EXPECT_FALSE(store.records[1].pending.has_value());
    EXPECT_EQ(Listed(), std::make_pair(0, 1000.5));
    EXPECT_EQ(frame->GetCurrentID().toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Subscription, TACycle, ::testing::Values(TACase("SG")), CaseName);

} // namespace
