/*
 * Checks the free functions that read and set read-only state, colour, font colour, tab stop and
 * focusability through a plain QWidget pointer, whatever control stands behind it. A table of
 * control kinds drives the parameterised tests: each entry makes a fresh control and says whether
 * that kind has a read-only flag and a colour to change. The other tests go past the table, asking
 * a control's own getters, putting focus policies through a round trip and comparing grabbed
 * pixels with the expected tint.
 */
#include "platform/toolkit/ControlProps.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/TqnfMonthCalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Red sits in the lowest byte and blue in the third: 0xF8E4D8 is red 0xD8 = 216, green 0xE4 = 228,
// blue 0xF8 = 248. The entry 0x00FF0000 must therefore give blue; read in QColor's own order it
// would give red.
TEST(ControlProps, ColoursAsTheLibraryNumbersThem) {
    struct Case {
        int tcolor;
        QColor color;
    } cases[] = {
        {clReadOnly, QColor(216, 228, 248)}, {clWhite, QColor(255, 255, 255)},
        {clRed, QColor(255, 0, 0)},          {clBlack, QColor(0, 0, 0)},
        {0x00FF0000, QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorOf(c.tcolor), c.color) << c.tcolor;
        EXPECT_EQ(TColorOf(c.color), c.tcolor) << c.tcolor;
    }
    EXPECT_EQ(clReadOnly, 0xF8E4D8);
}

namespace {
struct KindCase {
    const char* name;
    // A factory, not a widget: the table is built before main, and Qt allows no widget before the
    // application object exists. It also gives each test a control no other test has touched.
    std::function<QWidget*()> make;
    // Independent of the colour: the plain combo and the check box have a colour to change but no
    // read-only flag.
    bool readOnlyFlag;
    bool colour;
};

const KindCase kindCases[] = {
    {"value list", [] { return new TqnComboBoxValue; }, true, true},
    {"book picker", [] { return new TqnComboBook; }, true, true},
    {"counterparty", [] { return new TqnCounterparty; }, true, true},
    {"currency edit", [] { return new TCurrencyEdit; }, true, true},
    {"text edit", [] { return new TQnEdit; }, true, true},
    {"plain edit", [] { return new QLineEdit; }, true, true},
    {"drop-down list", [] { return new TComboBox; }, true, true},
    {"plain combo", [] { return new QComboBox; }, false, true},
    {"date picker", [] { return new TDateTimePicker; }, true, true},
    {"host date picker", [] { return new TqnfDateTimePicker; }, true, true},
    {"month calendar", [] { return new TqnfMonthCalendar; }, true, true},
    {"check box", [] { return new QCheckBox; }, false, true},
    {"button", [] { return new QPushButton; }, false, false},
    {"label", [] { return new QLabel; }, false, false},
    {"panel", [] { return new QWidget; }, false, false},
    {"group box", [] { return new QGroupBox; }, false, false},
};

struct ByKind : ::testing::TestWithParam<KindCase> {
    // Built from the parameter before the test body runs and deleted with the fixture, so the
    // tests never free it.
    std::unique_ptr<QWidget> control{GetParam().make()};
};

// Must stay in the namespace of KindCase, where gtest finds it by argument lookup. Without it a
// failing case is reported as raw bytes instead of its name.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}
} // namespace

TEST_P(ByKind, ReadOnlySetsTheFlagAndTheColour) {
    // The yardstick for kinds without a colour: SetReadOnly must leave theirs as it was, both on
    // the way in and on the way out.
    const QColor before = Color(control.get());
    EXPECT_EQ(HasReadOnly(control.get()), GetParam().readOnlyFlag);
    EXPECT_EQ(HasColor(control.get()), GetParam().colour);
    SetReadOnly(control.get(), true);
    // Where the kind has no flag, the call is accepted and the state still reads false.
    EXPECT_EQ(IsReadOnly(control.get()), GetParam().readOnlyFlag);
    EXPECT_EQ(Color(control.get()), GetParam().colour ? ColorOf(clReadOnly) : before);
    SetReadOnly(control.get(), false);
    EXPECT_FALSE(IsReadOnly(control.get()));
    // Leaving read-only gives clWhite, not the colour held before.
    EXPECT_EQ(Color(control.get()), GetParam().colour ? ColorOf(clWhite) : before);
}

TEST_P(ByKind, FontColour) {
    // Runs for the whole table, so a label or button takes a font colour although HasColor is
    // false for it.
    SetFontColor(control.get(), ColorOf(clRed));
    EXPECT_EQ(FontColor(control.get()), QColor(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Controls, ByKind, ::testing::ValuesIn(kindCases));

TEST(ControlProps, ReadOnlyReachesTheControlsOwnSetter) {
    TDateTimePicker picker;
    picker.SetShowCheckbox(true);
    // The generic call has to end in the control itself, so the checks below ask its own getters
    // and the check box inside the picker rather than IsReadOnly.
    SetReadOnly(&picker, true);
    EXPECT_TRUE(picker.isReadOnly());
    EXPECT_FALSE(picker.findChild<QCheckBox*>()->isEnabled());
    TqnComboBoxValue list;
    SetReadOnly(&list, true);
    EXPECT_TRUE(list.ReadOnly());
}

TEST(ControlProps, TabStopComesAndGoesWithTheOwnPolicy) {
    struct Case {
        Qt::FocusPolicy own;
        bool tabStop;
        Qt::FocusPolicy withoutTab;
    } cases[] = {
        {Qt::StrongFocus, true, Qt::ClickFocus}, {Qt::WheelFocus, true, Qt::ClickFocus},
        {Qt::TabFocus, true, Qt::ClickFocus},    {Qt::ClickFocus, false, Qt::ClickFocus},
        {Qt::NoFocus, false, Qt::NoFocus},
    };
    for (const Case& c : cases) {
        QLineEdit edit;
        edit.setFocusPolicy(c.own);
        EXPECT_EQ(TabStop(&edit), c.tabStop) << c.own;
        SetTabStop(&edit, false);
        EXPECT_FALSE(TabStop(&edit)) << c.own;
        // Taking the tab stop away leaves ClickFocus, even for a control that had TabFocus alone;
        // NoFocus stays NoFocus.
        EXPECT_EQ(edit.focusPolicy(), c.withoutTab) << c.own;
        SetTabStop(&edit, true);
        EXPECT_TRUE(TabStop(&edit)) << c.own;
        // The former policy comes back exactly, WheelFocus as WheelFocus. For a control that had
        // no tab stop to begin with, just the gain of one is checked.
        if (c.tabStop) {
            EXPECT_EQ(edit.focusPolicy(), c.own) << c.own;
        }
    }
}

TEST(ControlProps, CanFocus) {
    QWidget dialog; // not shown yet, as while a dialog is set up
    auto* panel = new QWidget(&dialog);
    auto* edit = new QLineEdit(panel);
    auto* label = new QLabel(&dialog);
    // isVisible() is false for everything in a dialog not yet shown, so the answer can't rest on
    // it. What counts is an explicit hide or disable, of the control or of a parent inside the
    // dialog.
    EXPECT_TRUE(CanFocus(edit));
    EXPECT_FALSE(CanFocus(label));
    edit->hide();
    EXPECT_FALSE(CanFocus(edit));
    edit->show();
    panel->setEnabled(false);
    EXPECT_FALSE(CanFocus(edit));
    panel->setEnabled(true);
    // The edit itself was never hidden again; its parent alone takes the focus away.
    panel->hide();
    EXPECT_FALSE(CanFocus(edit));
}

// Fusion paints a drop-down's face as a pale button gradient: a read-only drop-down must show
// the read-only tint as flatly as a read-only edit does.
TEST(ControlProps, ReadOnlyDropDownsShowTheTintLikeEdits) {
    const std::function<QWidget*()> makers[] = {
        [] {
            auto* list = new TqnComboBoxValue;
            list->addItems({"是", "否"});
            list->setCurrentIndex(0);
            return static_cast<QWidget*>(list);
        },
        [] { return static_cast<QWidget*>(new TqnCounterparty); },
        [] { return static_cast<QWidget*>(new TqnComboBook); },
    };
    for (const auto& make : makers) {
        // Owns both controls through the parent link, so each round cleans up after itself.
        QWidget window;
        QWidget* list = make();
        list->setParent(&window);
        auto* edit = new QLineEdit(&window);
        list->setGeometry(10, 10, 160, 22);
        edit->setGeometry(10, 40, 160, 22);
        SetReadOnly(list, true);
        SetReadOnly(edit, true);
        window.show();
        const QImage listFace = list->grab().toImage();
        // Both faces have the same size, so one point serves for both images.
        const QImage editFace = edit->grab().toImage();
        // Right of where a text would start, left of the arrow.
        const QPoint inside(list->width() / 2, list->height() / 2);
        EXPECT_EQ(listFace.pixelColor(inside), ColorOf(clReadOnly))
            << list->metaObject()->className();
        EXPECT_EQ(editFace.pixelColor(inside), ColorOf(clReadOnly));
        SetReadOnly(list, false);
        // Guards against a tint that sticks after the list is released.
        EXPECT_NE(list->grab().toImage().pixelColor(inside), ColorOf(clReadOnly));
    }
}
