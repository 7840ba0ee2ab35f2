/*
 * Pins down how an amount edit turns text into a value and back. At rest a display format shapes
 * the text; while typing, each key is held against the decimals and the range; on leaving, a typed
 * value is brought into the range and formatted again. Tests of formats and accepted text use a
 * bare edit, while those on the fixture need an active window with a second edit, since gaining
 * and losing focus is what switches between the two kinds of text.
 */
#include "KeyInput.h"

#include "platform/toolkit/TCurrencyEdit.h"

#include <QTest>
#include <QVBoxLayout>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// Fourteen significant digits, which a double still tells apart to the cent.
constexpr double amountMax = 999999999999.99;

// An amount edit in a shown window, so that focus moves as for the user.
struct AmountEdit : ::testing::Test {
    QWidget window;
    // Both edits are created without a parent; adding them to the layout in SetUp hands them to
    // the window, which deletes them.
    TCurrencyEdit* edit = new TCurrencyEdit;
    QLineEdit* other = new QLineEdit;
    // Number of Change signals since SetUp, or since a test last put it back to 0.
    int changes = 0;
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetMaxValue(amountMax);
        QObject::connect(edit, &TCurrencyEdit::Change, [this] { ++changes; });
        // If the window doesn't become active, focus would not move and the tests would mean
        // nothing; a fatal failure here keeps the test body from running.
        ASSERT_TRUE(ShowActive(&window));
    }
    // Selects the whole text, so the next key typed replaces it. Tests that edit inside the text
    // must drop the selection first.
    void Enter() {
        edit->setFocus();
        edit->selectAll();
    }
    void Leave() { other->setFocus(); }
};
} // namespace

TEST(CurrencyEdit, ShowsItsValueThroughTheDisplayFormat) {
    // A # digit is dropped when zero, so 2 under ",0.0###" shows "2.0". The format decides over
    // the decimal places: ",0.00###" shows all five decimals of 0.12345 although four are set.
    // With an empty format the decimal places decide, and 3.14159 becomes "3.14".
    struct Case {
        QString format;
        int decimals;
        double value;
        QString shown;
    } cases[] = {
        {",0.00;-,0.00", 2, 1234.5, "1,234.50"},
        {",0.00;-,0.00", 2, -0.5, "-0.50"},
        {",0.00;-,0.00", 2, 0, "0.00"},
        {",0.0###;-,0.0###", 4, 1234.56789, "1,234.5679"},
        {",0.0###;-,0.0###", 4, 2, "2.0"},
        {"#,##0.000;-#,##0.000", 3, 1234567.5, "1,234,567.500"},
        {",0.00###;-,0.00###", 4, 0.12345, "0.12345"},
        {",0.00###;-,0.00###", 4, -0.123456, "-0.12346"},
        {"", 2, 3.14159, "3.14"},
    };
    for (const Case& c : cases) {
        TCurrencyEdit edit;
        edit.SetDecimalPlaces(c.decimals);
        edit.SetDisplayFormat(c.format);
        edit.SetValue(c.value);
        EXPECT_EQ(edit.Text(), c.shown) << c.format.toStdString() << " " << c.value;
        EXPECT_DOUBLE_EQ(edit.Value(), c.value); // the display rounds, the value does not
    }
}

TEST(CurrencyEdit, CodeSetsAnyValueTheRangeLimitsOnlyTyping) {
    // A maximum of 0 sets no upper limit: 0..0 takes 1e13 and 10..0 takes 500, whereas a maximum
    // of -5 does refuse 3. In 10..100 a typed 5 passes because 50 may follow, but 500 can't get
    // back under 100 with more digits.
    struct Case {
        double min, max, value;
        bool typingAccepted; // the value's digits typed into the edit
    } cases[] = {
        {0, amountMax, 1e13, false}, {0, amountMax, 5, true},
        {0, 0, 1e13, true},          {10, 100, 5, true}, // a lower bound is reached digit by digit
        {10, 100, 500, false},       {10, 0, 500, true},
        {0, -5, 3, false},           {0, amountMax, -3, false},
    };
    for (const Case& c : cases) {
        TCurrencyEdit edit;
        // Set before the range, to show that narrowing the range leaves the value alone; the
        // second SetValue below shows the same with the range in place.
        edit.SetValue(c.value);
        edit.SetMinValue(c.min);
        edit.SetMaxValue(c.max);
        EXPECT_DOUBLE_EQ(edit.Value(), c.value) << c.min << ".." << c.max << " " << c.value;
        edit.SetValue(c.value + 1);
        EXPECT_DOUBLE_EQ(edit.Value(), c.value + 1) << c.min << ".." << c.max << " " << c.value;
        // Format 'f' with no decimals writes 1e13 as plain digits; an exponent would be refused
        // for its letter, whatever the range.
        EXPECT_EQ(edit.AcceptsText(QString::number(c.value, 'f', 0)), c.typingAccepted)
            << c.min << ".." << c.max << " " << c.value;
    }
}

TEST(CurrencyEdit, AcceptedTyping) {
    TCurrencyEdit edit;
    edit.SetMaxValue(amountMax);
    edit.SetDecimalPlaces(2);
    struct Case {
        QString typed;
        bool accepted;
    } cases[] = {
        {"", true},
        {"12", true},
        {"12.", true},
        {"12.34", true},
        {"12.345", false},
        {"1,234.5", true},
        {"999999999999.99", true},
        {"1000000000000", false},
        {"-5", false}, // the range is not negative
        {"1.2.3", false},
        {"12a", false},
        {"1e5", false},
    };
    // "12." must pass as a step on the way to "12.3", and separators don't count as a fault.
    // "1000000000000" is refused for being one cent over the maximum.
    for (const Case& c : cases)
        EXPECT_EQ(edit.AcceptsText(c.typed), c.accepted) << c.typed.toStdString();
    // With the upper limit gone, 0..0 is no range at all and a minus may be typed.
    edit.SetMaxValue(0);
    EXPECT_TRUE(edit.AcceptsText("-5"));
    // Without decimals the point itself is refused, though "12." passed with two.
    edit.SetDecimalPlaces(0);
    EXPECT_FALSE(edit.AcceptsText("5."));
}

TEST_F(AmountEdit, TypingPlainAndFormattedWhenDone) {
    edit->SetValue(12.5);
    Enter();
    // In focus the text keeps its two decimals; the typed text below stays as typed, without
    // separators or padding, until the focus leaves.
    EXPECT_EQ(edit->Text(), "12.50");
    TypeText(edit, "1234.5");
    EXPECT_EQ(edit->Text(), "1234.5");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    Leave();
    EXPECT_EQ(edit->Text(), "1,234.50");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
}

TEST_F(AmountEdit, FormatOnEditingKeepsSeparatorsWhileTyping) {
    edit->SetFormatOnEditing(true);
    edit->SetValue(1234.5);
    Enter();
    EXPECT_EQ(edit->Text(), "1,234.50");
    TypeText(edit, "1234567");
    EXPECT_EQ(edit->Text(), "1,234,567");
    // Nothing is selected now, so this appends. It also shows that the cursor stayed at the end
    // while separators were put in before it.
    TypeText(edit, ".2");
    EXPECT_EQ(edit->Text(), "1,234,567.2");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234567.2);
    Leave();
    EXPECT_EQ(edit->Text(), "1,234,567.20");
}

TEST_F(AmountEdit, KeyBeyondTheMaximumIsRefused) {
    Enter();
    TypeText(edit, "999999999999");
    // A refused key changes nothing and doesn't block the next ones: the 9 is dropped, then ".99"
    // goes in and the third decimal is dropped.
    TypeText(edit, "9");
    EXPECT_EQ(edit->Text(), "999999999999");
    TypeText(edit, ".999");
    EXPECT_EQ(edit->Text(), "999999999999.99");
    EXPECT_DOUBLE_EQ(edit->Value(), amountMax);
}

TEST_F(AmountEdit, MinimumAppliesWhenEditingEnds) {
    edit->SetMinValue(10);
    edit->SetMaxValue(100);
    Enter();
    TypeText(edit, "5");
    // Typing may pass below the minimum, and the value follows the text; raising it to 10 at once
    // would make 50 impossible to type.
    EXPECT_DOUBLE_EQ(edit->Value(), 5);
    Leave();
    EXPECT_DOUBLE_EQ(edit->Value(), 10);
    EXPECT_EQ(edit->Text(), "10.00");
}

TEST_F(AmountEdit, PassingThroughKeepsAValueOutsideTheRange) {
    struct Case {
        double value;
        QString shown;
    } cases[] = {{-3.25, "-3.25"}, {1.5e13, "15,000,000,000,000.00"}, {-0.01, "-0.01"}};
    for (const Case& c : cases) {
        edit->SetValue(c.value);
        // SetValue may itself count as a change, so counting starts after it.
        changes = 0;
        Enter();
        // Nothing was typed, so leaving must not pull the value into the range: merely tabbing
        // through a form would otherwise alter stored amounts.
        Leave();
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.value;
        EXPECT_EQ(edit->Text(), c.shown) << c.value;
        EXPECT_EQ(changes, 0) << c.value;
    }
}

TEST_F(AmountEdit, EditingAValueOutsideTheRangeFollowsTheTypingRules) {
    edit->SetMinValue(10);
    edit->SetValue(-3.25);
    Enter();
    // Clears the selection made by Enter and puts the cursor after "-3.25"; otherwise the 5 would
    // replace the whole text.
    edit->end(false);
    TypeText(edit, "5");               // a third decimal
    PressKey(edit, Qt::Key_Backspace); // would leave a minus the range refuses
    EXPECT_EQ(edit->Text(), "-3.25");
    edit->selectAll();
    TypeText(edit, "7");
    EXPECT_DOUBLE_EQ(edit->Value(), 7);
    Leave();
    EXPECT_DOUBLE_EQ(edit->Value(), 10); // what was typed is kept into the range
}

TEST_F(AmountEdit, ChangeForEachNewValue) {
    edit->SetValue(0);
    // The edit already holds zero, so setting zero is no change.
    EXPECT_EQ(changes, 0);
    edit->SetValue(3);
    EXPECT_EQ(changes, 1);
    Enter();
    TypeText(edit, "45");
    // Replacing the selected "3.00" by "4" counts once; no passing zero is reported in between.
    EXPECT_EQ(changes, 3); // "4", then "45"
    Leave();
    // Formatting "45" on leaving changes the text, not the value, and gives no signal.
    EXPECT_EQ(changes, 3);
}

TEST_F(AmountEdit, EmptiedEditHoldsZero) {
    edit->SetValue(8);
    Enter();
    // The whole text is selected, so one key empties it. It stays empty while in focus, and "0.00"
    // appears on leaving.
    PressKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_DOUBLE_EQ(edit->Value(), 0);
    Leave();
    EXPECT_EQ(edit->Text(), "0.00");
}

TEST_F(AmountEdit, FocusByTabOrMessageSelectsTheTextAndAClickKeepsItsCursor) {
    struct Case {
        Qt::FocusReason reason;
        QString typed; // after "0.00" shown in focus
        QString shown;
    } cases[] = {
        {Qt::TabFocusReason, "5", "5"},
        {Qt::BacktabFocusReason, "5", "5"},
        {Qt::OtherFocusReason, "75", "75"}, // a required-field message sets the focus
        {Qt::ActiveWindowFocusReason, "5", "5"},
        // A click leaves the cursor where it was put (here the end): two decimals are full.
        {Qt::MouseFocusReason, "5", "0.00"},
    };
    for (const Case& c : cases) {
        edit->SetValue(0);
        // The focus has to be elsewhere first; setting it on an edit that already has it would
        // bring no focus event, and the reason would go untested.
        Leave();
        edit->setFocus(c.reason);
        if (c.reason == Qt::MouseFocusReason)
            EXPECT_FALSE(edit->hasSelectedText());
        else
            EXPECT_EQ(edit->selectedText(), "0.00") << c.reason;
        TypeText(edit, c.typed);
        EXPECT_EQ(edit->Text(), c.shown) << c.reason;
    }
}

TEST_F(AmountEdit, ClickIntoZeroThenTypingGivesTheTypedAmount) {
    // Clicked left of "0.00", the cursor lands before the zero: the digits must not end up in
    // front of it (12345.67 would become 12,345,670.00).
    for (bool formatted : {false, true}) {
        edit->SetFormatOnEditing(formatted);
        edit->SetValue(0);
        Leave();
        // A real click rather than setFocus, because the mouse press is what places the cursor,
        // here two pixels from the left edge.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
        ASSERT_TRUE(edit->hasFocus());
        TypeText(edit, "12345.67");
        EXPECT_DOUBLE_EQ(edit->Value(), 12345.67) << formatted;
        Leave();
        EXPECT_EQ(edit->Text(), "12,345.67") << formatted;
    }
}

TEST_F(AmountEdit, ClickIntoAnAmountKeepsItsCursor) {
    edit->SetValue(250);
    Leave();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
    TypeText(edit, "1"); // a correction of the digits shown
    // Unlike at zero, digits go in where the cursor stands: "1" before "250.00" makes 1250.
    EXPECT_DOUBLE_EQ(edit->Value(), 1250);
}

TEST_F(AmountEdit, DecimalPointTypedAgainReplacesTheDecimals) {
    struct Case {
        bool formatted;
        double value;
        int cursor; // where the user put it
        QString typed;
        double expected;
    } cases[] = {
        {false, 1000, 4, ".5", 1000.5},   // "1000|.00": the 5 would make 10005.00
        {false, 1000, 0, ".25", 1000.25}, // from the front too
        {true, 1000, 5, ".75", 1000.75},  // "1,000|.00"
        {false, 12.5, 5, ".", 12.5},      // at the end: nothing to replace, nothing lost
    };
    for (const Case& c : cases) {
        edit->SetFormatOnEditing(c.formatted);
        edit->SetValue(c.value);
        Enter();
        // Enter selects all, and over a selection the point would replace the text; these cases
        // need a bare cursor.
        edit->deselect();
        edit->setCursorPosition(c.cursor);
        TypeText(edit, c.typed);
        // The digits before the old point stay whole wherever the cursor was: from position 0 in
        // "1000.00", ".25" gives 1000.25, not 0.25 followed by the old digits.
        EXPECT_DOUBLE_EQ(edit->Value(), c.expected) << c.typed.toStdString() << " at " << c.cursor;
        Leave();
    }
    // A selection over the point is replaced as usual.
    edit->SetValue(1000);
    Enter();
    edit->selectAll();
    TypeText(edit, ".5");
    EXPECT_DOUBLE_EQ(edit->Value(), 0.5);
}
