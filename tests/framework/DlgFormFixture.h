/*
 * Supplies the sample dialog, the scripted host under it and the helpers that dialog tests share.
 * SampleDialog builds its controls from the rows of Specs and fills two of the lists itself, while
 * DlgFormTest prepares the host's data and only then creates the dialog. Tests reach the controls
 * by name, drive them with PressKey and get one-row data sets from RecordOf, which writes the row
 * as XML and reads it back.
 */
#pragma once

#include "framework/Base_DlgForm.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/DataSet.h"
#include "platform/toolkit/ModalRunner.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/TqnfMonthCalendar.h"
#include "tests/support/Recordset.h"
#include "tests/support/ScriptedHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A business-like dialog: the inputs of a subscription record, one of every kind.
class SampleDialog : public TBaseDialogForm {
public:
    // The order matters to the keyboard tests: edtSGSL stands directly before edtSGJE, and Tab and
    // Shift+Tab are expected to move between these two.
    static QList<FieldSpec> Specs() {
        return {
            {"Label10", "选择账套", "cbZT", Make<TqnComboBook>, 24, 88, 64},
            {"Label7", "基金代码", "cbJJDM", Make<TComboBox>, 344, 408, 64},
            {"lbSgrq", "销售日期", "dtpYWRQ", Make<TDateTimePicker>, 24, 88, 96},
            {"Label3", "确认日期*", "dtpQRRQ", Make<TDateTimePicker>, 344, 408, 96},
            {"Label2", "申购数量*", "edtSGSL", Make<TCurrencyEdit>, 24, 88, 144},
            {"lbSgje", "申购金额＊", "edtSGJE", Make<TCurrencyEdit>, 344, 408, 144},
            {"Label13", "利息归属", "cbbLxgs", Make<TqnComboBoxValue>, 344, 408, 208},
            {"lbSyr", "受益人", "cbbSYR", Make<TqnCounterparty>, 344, 408, 256},
            {"Label8", "期次", "edtqc", Make<TQnEdit>, 24, 88, 320},
            {"lbBlwcrq", "补录完成日期", "dtpBlwcrq", Make<TqnfDateTimePicker>, 24, 88, 352},
            {"lbRl", "日历", "calRQ", Make<TqnfMonthCalendar>, 344, 408, 352, 200, 160},
        };
    }

    // AddFields must come before the lists are filled, because it creates the controls that Field
    // looks up by name. FormCreate runs last, when those lists already have their items.
    SampleDialog() {
        SetDialogSize(632, 580);
        AddFields(Specs());
        Field<TComboBox>("cbJJDM")->addItems({"F001", "F002"});
        auto* interest = Field<TqnComboBoxValue>("cbbLxgs");
        for (const auto& [item, value] :
             {std::pair{"归信托资产", "0"}, {"转份额", "1"}, {"返还投资者", "2"}, {"不处理", "3"}})
            interest->AddItemValue(item, value);
        FormCreate();
    }

    // The OK button's work; the dialog closes with OK when it answers true.
    std::function<bool()> onOK;

protected:
    // Without onOK the dialog closes at once; when onOK answers false it stays open.
    void BBtnOKClick() override {
        if (!onOK || onOK())
            done(mrOk);
    }
};

// A host with two account books and two beneficiaries, and a sample dialog on it.
class DlgFormTest : public ::testing::Test {
protected:
    // The books and beneficiaries are in place before the dialog exists, so whatever is read
    // during its construction finds them.
    DlgFormTest() {
        host.dictionaries["用户账套"] = {{"1", "账套一"}, {"2", "账套二"}};
        host.counterparties[TqnCounterparty::ctBeneficiary] = {{"C01", "受益人甲"},
                                                               {"C02", "受益人乙"}};
        dialog = std::make_unique<SampleDialog>();
    }

    // A null result is recorded as a failure but still returned, since ASSERT_NE cannot be used in
    // a function that returns a value. Callers must check the pointer before they use it.
    template <class Control> Control* Get(const char* name) const {
        auto* control = dialog->Field<Control>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLabel* LabelNamed(const char* name) const { return dialog->findChild<QLabel*>(name); }

    // Declared before the dialog and so destroyed after it: the host outlives the dialog's
    // controls.
    ScriptedHost host;
    std::unique_ptr<SampleDialog> dialog;
};

// Sends a key press and its release to a widget, as the window system would.
inline bool PressKey(QWidget* widget, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
    // Answers for the press only. Qt passes an ignored key on to the parent widgets, so true may
    // also come from an ancestor.
    return press.isAccepted();
}

// One-row records of the columns given, read the way host answers are read.
inline DataSetPtr RecordOf(const QList<Recordset::Column>& columns, const QVariantList& row) {
    Recordset recordset(columns);
    recordset.Row(row);
    DataSetPtr record;
    QString error;
    // A failed read is reported here without ending the test, and the result may then be null, so
    // callers check it before use.
    EXPECT_TRUE(XmlToRecordSet(recordset.Xml(), record, &error)) << error.toStdString();
    if (record)
        record->First();
    return record;
}
