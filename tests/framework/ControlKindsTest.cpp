/*
 * Checks the rules for judging what an input control holds: reading a value as a currency amount,
 * comparing two amounts, and deciding whether a control counts as empty. Each rule has a table of
 * cases feeding one parameterized test, and the table for emptiness stores functions that make the
 * controls. The last test covers a kind of widget that holds no value.
 */
#include "framework/ControlKinds.h"

#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/TqnfMonthCalendar.h"
#include "tests/support/QtPrinters.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

struct CurrencyCase {
    const char* what;
    QVariant value;
    double expected;

    // GoogleTest finds this function through the argument's type and prints the case by its
    // description; without it, a failure would show the raw bytes of the struct.
    friend void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << c.what; }
};

class CurrencyOfValueTest : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyOfValueTest, ReadsNumbersAndGivesZeroOtherwise) {
    EXPECT_EQ(CurrencyOfValue(GetParam().value), GetParam().expected);
}

// Blanks around numeric text are ignored. "inf" can be parsed as a number but is not finite, so it
// gives 0, and so does NaN, which would otherwise fail even a comparison with itself. A Boolean is
// not taken as a number: true gives 0, not 1.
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
    EXPECT_EQ(SameCurrency(GetParam().a, GetParam().b), GetParam().same);
    // The swapped call makes sure the order of the two amounts does not matter.
    EXPECT_EQ(SameCurrency(GetParam().b, GetParam().a), GetParam().same);
}

// The tolerance is a tiny absolute one. 0.1 + 0.2 misses 0.3 by about 5.6e-17 and counts as the
// same, while a gap of 2e-16 already differs. It does not grow with the amount: near 1e15
// neighbouring doubles lie 0.125 apart, and even those count as different.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SameCurrencyTest,
    ::testing::Values(SameCase{0, 0, true}, SameCase{-0.0, 0, true}, SameCase{0.1 + 0.2, 0.3, true},
                      SameCase{5e-17, -4e-17, true}, SameCase{1e-16, 3e-16, false},
                      SameCase{1, 1 + 2.3e-16, false}, SameCase{100, 100.01, false},
                      SameCase{1e15, 1e15 + 0.125, false}, SameCase{-5, 5, false}));

struct EmptyCase {
    const char* what;
    // Holds a function, not a widget, because the tables are built before the tests run and a
    // QWidget needs the application object to exist.
    std::function<QWidget*()> make;
    bool empty;

    friend void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.what; }
};

class IsControlEmptyTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(IsControlEmptyTest, ByKind) {
    // The control has no parent, so the test owns it and must delete it.
    std::unique_ptr<QWidget> control(GetParam().make());
    EXPECT_EQ(IsControlEmpty(control.get()), GetParam().empty);
}

namespace {
// Gives two ways to be empty: "" chooses the item whose value is empty, and "7" belongs to no
// item. "0" is a real value and does not count as empty.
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

// The tick matters while the box is shown: unticked with a box is empty, unticked without one is
// not.
TDateTimePicker* Picker(bool box, bool ticked) {
    auto* picker = new TDateTimePicker;
    picker->SetShowCheckbox(box);
    picker->SetChecked(ticked);
    return picker;
}
} // namespace

// What counts as empty depends on the kind. An amount is empty at exactly 0, so -1 and 0.0001 are
// not. A text of one blank is content. A plain drop-down list with nothing chosen counts as
// filled, unlike the value list, and so do the month calendar and the button.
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
                      // Brings the picker to its Null state, since a new one is not assumed to
                      // start without a date.
                      p->Clear();
                      return p;
                  },
                  true},
        EmptyCase{"host date picker with a date",
                  [] {
                      auto* p = new TqnfDateTimePicker;
                      p->SetValue(QString("20240131"));
                      return p;
                  },
                  false},
        EmptyCase{"month calendar", [] { return new TqnfMonthCalendar; }, false},
        EmptyCase{"button", [] { return new QPushButton; }, false}));

// For a widget that holds no value, writing reports success and comparing reports a match, so a
// loop over all controls of a form is not stopped by a button. The unchanged caption shows that
// success here means nothing was written.
TEST(ControlKindsTest, OtherKindsHoldNoValueAndAlwaysMatch) {
    QPushButton button("x");
    EXPECT_FALSE(ControlValue(&button).isValid());
    EXPECT_TRUE(WriteControlValue(&button, {QVariant("v"), "v"}));
    EXPECT_TRUE(ControlHoldsValue(&button, {QVariant("v"), "v"}));
    EXPECT_EQ(button.text(), "x");
}
