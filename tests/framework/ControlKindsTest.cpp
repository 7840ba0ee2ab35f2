/*
 * Checks the rules by which a control's value is read, compared, judged empty and sent, mostly as
 * tables of cases. Each row carries an input and the expected answer, and a short parameterised
 * body makes the call and compares. Rows about controls hold a factory instead of a widget: the
 * body builds the control, owns it for one test and hands it to the function under test. SentTest
 * goes through KindOf first and TraitsOf second, so a control taken for the wrong kind fails there
 * too.
 */
#include "framework/ControlKinds.h"

#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/TqnfMonthCalendar.h"
#include "tests/support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

struct CurrencyCase {
    const char* what;
    QVariant value;
    double expected;

    // GoogleTest finds this friend by argument-dependent lookup and prints the label for a failing
    // case; without it the report would show the raw bytes of the struct.
    friend void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << c.what; }
};

class CurrencyOfValueTest : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyOfValueTest, ReadsNumbersAndGivesZeroOtherwise) {
    // Exact comparison works because the expected numbers must come back unrounded, and a NaN that
    // got through would equal nothing and fail its case.
    EXPECT_EQ(CurrencyOfValue(GetParam().value), GetParam().expected);
}

// Text is read as a number with the blanks around it ignored, so " 3.75 " gives 3.75. QVariant by
// itself would turn true into 1 and the text "inf" into infinity; both must come out as 0 here, as
// must NaN.
INSTANTIATE_TEST_SUITE_P(
    Values, CurrencyOfValueTest,
    ::testing::Values(CurrencyCase{"null", QVariant(), 0},
                      CurrencyCase{"integer", QVariant(qlonglong(1200)), 1200},
                      CurrencyCase{"int", QVariant(7), 7},
                      CurrencyCase{"double", QVariant(12.5), 12.5},
                      CurrencyCase{"negative", QVariant(-0.25), -0.25},
                      CurrencyCase{"numeric text", QVariant(QString(" 3.75 ")), 3.75},
                      CurrencyCase{"other text", QVariant(QString("abc")), 0},
                      CurrencyCase{"empty text", QVariant(QString("")), 0},
                      CurrencyCase{"not a number",
                                   QVariant(std::numeric_limits<double>::quiet_NaN()), 0},
                      CurrencyCase{"infinite text", QVariant(QString("inf")), 0},
                      CurrencyCase{"boolean", QVariant(true), 0}));

struct SameCase {
    double a;
    double b;
    bool same;

    friend void PrintTo(const SameCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }
};

class SameCurrencyTest : public ::testing::TestWithParam<SameCase> {};

TEST_P(SameCurrencyTest, ToleratesOnlyRoundingNoise) {
    // Both orders are tried because the answer must not depend on which amount comes first.
    EXPECT_EQ(SameCurrency(GetParam().a, GetParam().b), GetParam().same);
    EXPECT_EQ(SameCurrency(GetParam().b, GetParam().a), GetParam().same);
}

// The tolerance is absolute and very small. 0.1 + 0.2 and 0.3 are about 5.6e-17 apart, 5e-17 and
// -4e-17 are 9e-17 apart, and both pairs count as the same; 1e-16 and 3e-16, 2e-16 apart, do not.
// It does not grow with the amount: at 1e15 the next double is 0.125 away, and that single step is
// already a difference.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SameCurrencyTest,
    ::testing::Values(SameCase{0, 0, true}, SameCase{-0.0, 0, true}, SameCase{0.1 + 0.2, 0.3, true},
                      SameCase{5e-17, -4e-17, true}, SameCase{1e-16, 3e-16, false},
                      SameCase{1, 1 + 2.3e-16, false}, SameCase{100, 100.01, false},
                      SameCase{1e15, 1e15 + 0.125, false}, SameCase{-5, 5, false}));

struct EmptyCase {
    const char* what;
    // Builds the control only when the test runs, since a QWidget needs an existing QApplication.
    // The caller owns the result.
    std::function<QWidget*()> make;
    bool empty;

    friend void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.what; }
};

class IsControlEmptyTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(IsControlEmptyTest, ByKind) {
    // The control has no parent, so the unique_ptr is its only owner and deletes it when the test
    // ends.
    std::unique_ptr<QWidget> control(GetParam().make());
    EXPECT_EQ(IsControlEmpty(control.get()), GetParam().empty);
}

namespace {
// The second item has a text but an empty value, so choosing it must still count as empty. A value
// outside the list, such as "7", leaves nothing chosen.
TqnComboBoxValue* ValueList(const QString& chosen) {
    auto* list = new TqnComboBoxValue;
    list->AddItemValue("否", "0");
    list->AddItemValue("空", "");
    list->SetValue(chosen);
    return list;
}

TCurrencyEdit* Currency(double value) {
    auto* edit = new TCurrencyEdit;
    edit->SetValue(value);
    return edit;
}

// Both flags are needed to judge a date: without the check box an unticked picker still counts as
// filled, while with the box shown the tick decides.
TDateTimePicker* Picker(bool box, bool ticked) {
    auto* picker = new TDateTimePicker;
    picker->SetShowCheckbox(box);
    picker->SetChecked(ticked);
    return picker;
}
} // namespace

// What counts as empty differs by kind. An amount is empty at exactly 0, so -1 and 0.0001 are
// filled, with no rounding to the decimals shown. A text of one blank is filled because it is not
// trimmed. A drop-down list, a month calendar and a button come out as not empty even when
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IsControlEmptyTest,
    ::testing::Values(
        EmptyCase{"value list with a value", [] { return ValueList("0"); }, false},
        EmptyCase{"value list item with an empty value", [] { return ValueList(""); }, true},
        EmptyCase{"value list with nothing chosen", [] { return ValueList("7"); }, true},
        EmptyCase{"currency 0", [] { return Currency(0); }, true},
        EmptyCase{"currency below 0", [] { return Currency(-1); }, false},
        EmptyCase{"currency tiny", [] { return Currency(0.0001); }, false},
        EmptyCase{"text edit empty", [] { return new TQnEdit; }, true},
        EmptyCase{"text edit blank",
                  [] {
                      auto* e = new TQnEdit;
                      e->setText(" ");
                      return e;
                  },
                  false},
        EmptyCase{"drop-down list with nothing chosen", [] { return new TComboBox; }, false},
        EmptyCase{"date picker without a box, unticked", [] { return Picker(false, false); },
                  false},
        EmptyCase{"date picker unticked", [] { return Picker(true, false); }, true},
        EmptyCase{"date picker ticked", [] { return Picker(true, true); }, false},
        EmptyCase{"host date picker Null",
                  [] {
                      auto* p = new TqnfDateTimePicker;
                      // Puts the picker in its Null state, the one that counts as empty for this
                      // kind.
                      p->Clear();
                      return p;
                  },
                  true},
        EmptyCase{"host date picker with a date",
                  [] {
                      auto* p = new TqnfDateTimePicker;
                      // The date is given as text in year, month, day order; taking it must leave
                      // the picker filled.
                      p->SetValue(QString("20240131"));
                      return p;
                  },
                  false},
        EmptyCase{"month calendar", [] { return new TqnfMonthCalendar; }, false},
        EmptyCase{"button", [] { return new QPushButton; }, false}));

// For a kind without a value, writing and comparing both answer true although nothing is stored,
// so code that goes over mixed controls does not take a button for a failed write or a changed
// field. The caption check at the end shows that the write left the button alone.
TEST(ControlKindsTest, OtherKindsHoldNoValueAndAlwaysMatch) {
    QPushButton button("x");
    EXPECT_FALSE(ControlValue(&button).isValid());
    EXPECT_TRUE(WriteControlValue(&button, {QVariant("v"), "v"}));
    EXPECT_TRUE(ControlHoldsValue(&button, {QVariant("v"), "v"}));
    EXPECT_EQ(button.text(), "x");
}

namespace {
struct KindOfCase {
    const char* name;
    std::function<QWidget*()> make;
    ControlKind kind;

    friend void PrintTo(const KindOfCase& c, std::ostream* os) { *os << c.name; }
};

// Holds factories, not widgets, so the array can be built at start-up before a QApplication
// exists. Plain Qt edits and combos get the same kind as the toolkit's own, whereas a check box is
// Other, together with labels and bare containers.
const KindOfCase kindOfCases[] = {
    {"value list", [] { return new TqnComboBoxValue; }, ControlKind::ValueList},
    {"book picker", [] { return new TqnComboBook; }, ControlKind::BookPicker},
    {"counterparty", [] { return new TqnCounterparty; }, ControlKind::Counterparty},
    {"currency edit", [] { return new TCurrencyEdit; }, ControlKind::CurrencyEdit},
    {"text edit", [] { return new TQnEdit; }, ControlKind::TextEdit},
    {"plain edit", [] { return new QLineEdit; }, ControlKind::TextEdit},
    {"drop-down list", [] { return new TComboBox; }, ControlKind::DropDownList},
    {"plain combo", [] { return new QComboBox; }, ControlKind::DropDownList},
    {"date picker", [] { return new TDateTimePicker; }, ControlKind::DatePicker},
    {"host date picker", [] { return new TqnfDateTimePicker; }, ControlKind::HostDatePicker},
    {"month calendar", [] { return new TqnfMonthCalendar; }, ControlKind::HostMonthCalendar},
    {"check box", [] { return new QCheckBox; }, ControlKind::Other},
    {"button", [] { return new QPushButton; }, ControlKind::Other},
    {"label", [] { return new QLabel; }, ControlKind::Other},
    {"panel", [] { return new QWidget; }, ControlKind::Other},
    {"group box", [] { return new QGroupBox; }, ControlKind::Other},
};
} // namespace

class KindOfTest : public ::testing::TestWithParam<KindOfCase> {};

TEST_P(KindOfTest, TellsTheKind) {
    std::unique_ptr<QWidget> control(GetParam().make());
    EXPECT_EQ(KindOf(control.get()), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Controls, KindOfTest, ::testing::ValuesIn(kindOfCases));

// The traits stand in the order of the kinds: what a kind creates is of that kind again.
TEST(ControlTraitsTest, WhatAKindCreatesIsOfThatKind) {
    // The kinds whose traits have no create function. A kind added to the enumeration must either
    // be creatable or be listed here, or the loop below fails.
    const QList<ControlKind> found{ControlKind::HostComboBox, ControlKind::HostMonthCalendar,
                                   ControlKind::Other};
    // Relies on the kinds being numbered from 0 without gaps and on Other being the last; a kind
    // placed after Other would not be visited.
    for (int k = 0; k <= static_cast<int>(ControlKind::Other); ++k) {
        const auto kind = static_cast<ControlKind>(k);
        const auto create = TraitsOf(kind).create;
        if (found.contains(kind)) {
            EXPECT_EQ(create, nullptr) << k;
            continue;
        }
        // Stops the test here, since the next steps call through the pointer.
        ASSERT_NE(create, nullptr) << k;
        // A new parent for each round: it owns the created control and deletes it when the round
        // ends.
        QWidget parent;
        QWidget* control = create(&parent);
        EXPECT_EQ(control->parentWidget(), &parent) << k;
        EXPECT_EQ(KindOf(control), kind) << k;
    }
}

namespace {
struct SentCase {
    const char* what;
    std::function<QWidget*()> make;
    QString text; // what the control shows as text
    QString sent; // what a request carries

    friend void PrintTo(const SentCase& c, std::ostream* os) { *os << c.what; }
};

// SetValue chooses by value and not by item text, so the control shows "X02 代销 银行" while the
// request carries only "X02".
TqnComboBoxValue* Institutions() {
    auto* list = new TqnComboBoxValue;
    list->AddItemValue("X01 直销", "X01");
    list->AddItemValue("X02 代销 银行", "X02");
    list->SetValue("X02");
    return list;
}

TComboBox* Funds() {
    auto* list = new TComboBox;
    list->addItems({"F001", "F002"});
    list->setCurrentIndex(1);
    return list;
}

// Passes the text on as given; the case " 12 " expects its blanks in both the shown and the sent
// text.
template <class Edit> Edit* EditWith(const QString& text) {
    auto* edit = new Edit;
    edit->setText(text);
    return edit;
}

TDateTimePicker* DatePicker(const QDate& day) {
    auto* picker = new TDateTimePicker;
    picker->SetDate(day);
    return picker;
}

// An invalid QVariant gives a picker without a day. That is still sent as a date, 18991230, which
// is day 0 of OLE dates, and not as empty text.
TqnfDateTimePicker* HostDatePicker(const QVariant& value) {
    auto* picker = new TqnfDateTimePicker;
    picker->SetValue(value);
    return picker;
}
} // namespace

class SentTest : public ::testing::TestWithParam<SentCase> {};

TEST_P(SentTest, ByKind) {
    std::unique_ptr<QWidget> control(GetParam().make());
    const ControlTraits& traits = TraitsOf(KindOf(control.get()));
    EXPECT_EQ(traits.text(control.get()), GetParam().text);
    EXPECT_EQ(traits.sent(control.get()), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SentTest,
    ::testing::Values(
        SentCase{"value list: the item, and its value", Institutions, "X02 代销 银行", "X02"},
        SentCase{"drop-down list: its text both ways", Funds, "F002", "F002"},
        SentCase{"text edit", [] { return EditWith<TQnEdit>(" 12 "); }, " 12 ", " 12 "},
        SentCase{"date picker: the day", [] { return DatePicker(QDate(2024, 3, 5)); }, "",
                 "20240305"},
        SentCase{"host date picker with a day", [] { return HostDatePicker(QDate(2024, 1, 31)); },
                 "", "20240131"},
        SentCase{"host date picker without one", [] { return HostDatePicker(QVariant()); }, "",
                 "18991230"},
        SentCase{"month calendar sends nothing", [] { return new TqnfMonthCalendar; }, "", ""},
        SentCase{"button", [] { return new QPushButton("x"); }, "", ""}));

// The format groups thousands and fixes two decimals, so the two readings differ: 1234.5 shows as
// 1,234.50 but is sent as 1234.5, without separator or padding.
TEST(ControlTraitsTest, ACurrencyEditSendsItsNumberNotItsText) {
    TCurrencyEdit edit;
    edit.SetDisplayFormat(",0.00;-,0.00");
    edit.SetValue(1234.5);
    const ControlTraits& traits = TraitsOf(ControlKind::CurrencyEdit);
    EXPECT_EQ(traits.sent(&edit), "1234.5");
    EXPECT_EQ(traits.text(&edit), "1,234.50");
}
