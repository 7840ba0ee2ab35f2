/*
 * Checks two date edits, TDateTimePicker and TqnfDateTimePicker, together with the month calendar
 * and the function that reads dates from variants. The first picker always holds a date and may
 * carry a check box, while the second can be null and exchanges day numbers, where 45296 is
 * 2024-01-05 and .75 is 18:00. Values are set by code and compared with the shown text. Tests of
 * keys and focus first put the picker in an active window, since focus and key handling depend on
 * it.
 */
#include "KeyInput.h"

#include "platform/toolkit/DateValue.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/TqnfMonthCalendar.h"
#include "platform/toolkit/ValueText.h"

#include <QCheckBox>
#include <QLineEdit>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
const QDateTime morning(QDate(2024, 1, 5), QTime(10, 30));

// Reads the line edit inside the Qt date edit, which is the text the user sees, and not the value
// held behind it.
QString Shown(const QDateTimeEdit& edit) {
    return edit.findChild<QLineEdit*>()->text();
}
} // namespace

// The format affects only what is shown. Under EmptyFormat the date and time stay as they were,
// and an empty string brings back the default yyyy-MM-dd, not an empty display.
TEST(DatePicker, EmptyFormatShowsNothingAndKeepsTheDate) {
    TDateTimePicker picker;
    picker.SetDateTime(morning);
    EXPECT_EQ(Shown(picker), "2024-01-05");
    picker.SetFormat(TDateTimePicker::EmptyFormat);
    EXPECT_EQ(Shown(picker).trimmed(), "");
    EXPECT_EQ(picker.DateTime(), morning);
    picker.SetFormat("");
    EXPECT_EQ(Shown(picker), "2024-01-05");
    picker.SetFormat("yyyy年MM月dd日 HH:mm");
    EXPECT_EQ(Shown(picker), "2024年01月05日 10:30");
    EXPECT_EQ(picker.DateTime(), morning);
}

TEST(DatePicker, SetDateKeepsTheTimeOfDay) {
    TDateTimePicker picker;
    picker.SetDateTime(morning);
    picker.SetDate(QDate(2023, 12, 31));
    EXPECT_EQ(picker.DateTime(), QDateTime(QDate(2023, 12, 31), QTime(10, 30)));
    EXPECT_EQ(picker.Date(), QDate(2023, 12, 31));
}

// Without a check box the picker counts as checked. Change is emitted for a tick set by code as
// well as for one by the user, hence 1 and then 2. Taking the check box away removes the widget
// itself, so a pointer to it must not be kept past SetShowCheckbox(false).
TEST(DatePicker, CheckBoxTicksAndUnticks) {
    TDateTimePicker picker;
    int changes = 0;
    QObject::connect(&picker, &TDateTimePicker::Change, [&] { ++changes; });
    EXPECT_TRUE(picker.Checked());
    EXPECT_FALSE(picker.ShowCheckbox());
    picker.SetShowCheckbox(true);
    auto* box = picker.findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    picker.SetChecked(false);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(changes, 1);
    box->click(); // the user ticks it
    EXPECT_TRUE(picker.Checked());
    EXPECT_EQ(changes, 2);
    picker.SetReadOnly(true);
    EXPECT_FALSE(box->isEnabled());
    picker.SetReadOnly(false);
    EXPECT_TRUE(box->isEnabled());
    picker.SetShowCheckbox(false);
    EXPECT_EQ(picker.findChild<QCheckBox*>(), nullptr);
    EXPECT_TRUE(picker.Checked());
}

TEST(DatePicker, UserDateChangeTicksAnUntickedPicker) {
    QWidget window;
    auto* picker = new TDateTimePicker(&window);
    picker->SetShowCheckbox(true);
    picker->SetDateTime(morning);
    picker->SetChecked(false);
    // A date set by code leaves the tick alone, so a form can be filled without switching the
    // field on. A step with the Up key is the user's change and ticks it.
    picker->SetDateTime(morning.addDays(1)); // by code: stays unticked
    EXPECT_FALSE(picker->Checked());
    ASSERT_TRUE(ShowActive(&window));
    picker->setFocus();
    PressKey(picker, Qt::Key_Up);
    EXPECT_NE(picker->DateTime(), morning.addDays(1));
    EXPECT_TRUE(picker->Checked());
}

TEST(HostDatePicker, ValuesItTakes) {
    struct Case {
        const char* name;
        QVariant value;
        bool taken;
        bool null;
        double date, dateTime;
    } cases[] = {
        {"null", QVariant(), true, true, 0, 0},
        {"day 0", 0.0, true, true, 0, 0},
        {"day number", 45296.0, true, false, 45296, 45296},
        {"with time", 45296.75, true, false, 45296, 45296.75},
        {"QDate", QDate(2024, 1, 5), true, false, 45296, 45296},
        {"QDateTime", QDateTime(QDate(2024, 1, 5), QTime(18, 0)), true, false, 45296, 45296.75},
        {"eight digits", "20240105", true, false, 45296, 45296},
        {"date text", "2024-01-05", true, false, 45296, 45296},
        {"date time text", "2024-01-05 18:00:00", true, false, 45296, 45296.75},
        {"day number text", "45296", true, false, 45296, 45296},
        {"empty text", "", true, true, 0, 0},
        {"day 0 text", "18991230", true, true, 0, 0},
        {"no date", "abc", false, false, 45000, 45000},
        {"bad month", "20241305", false, false, 45000, 45000},
        {"Boolean", true, false, false, 45000, 45000},
    };
    for (const Case& c : cases) {
        TqnfDateTimePicker picker;
        // Starting from 45000 separates the three outcomes: a refused value leaves 45000, null
        // gives 0, and an accepted one gives its own day. GetDate drops the time, so 45296.75
        // reads as 45296 there. A Boolean is refused although a QVariant could turn it into the
        // number 1.
        picker.SetDateTime(45000.0);
        EXPECT_EQ(picker.SetValue(c.value), c.taken) << c.name;
        EXPECT_EQ(picker.IsNull(), c.null) << c.name;
        EXPECT_DOUBLE_EQ(picker.GetDate(), c.date) << c.name;
        EXPECT_DOUBLE_EQ(picker.GetDateTime(), c.dateTime) << c.name;
        EXPECT_EQ(picker.Value().isValid(), !c.null) << c.name;
        const QString shown = c.null ? QString() : OleToDate(c.date).toString("yyyy-MM-dd");
        EXPECT_EQ(Shown(picker).trimmed(), shown) << c.name;
    }
}

TEST(HostDatePicker, NullAndDayZeroBothWays) {
    TqnfDateTimePicker picker;
    // Qt takes an invalid time with a valid date as midnight, so this is a real value and not
    // null.
    picker.SetDateTime(QDateTime(QDate(2024, 1, 5), QTime()));
    EXPECT_FALSE(picker.IsNull());
    // Day 0 and null are one and the same, in both directions. 1899-12-30 therefore cannot be held
    // as a date: setting it empties the picker, and an empty picker reads as that day.
    picker.SetDateTime(0);
    EXPECT_TRUE(picker.IsNull());
    EXPECT_DOUBLE_EQ(picker.GetDate(), 0);
    EXPECT_EQ(OleToDate(picker.GetDate()), QDate(1899, 12, 30));
    picker.SetDateTime(45296.0);
    EXPECT_EQ(picker.Value().toDateTime(), QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
    picker.SetDateTime(QDateTime());
    EXPECT_TRUE(picker.IsNull());
}

// Setting the same day again, clearing an empty picker and a refused text are all silent. Two
// signals remain: one for the date and one for the first Clear.
TEST(HostDatePicker, ChangeOnlyWhenTheValueChanges) {
    TqnfDateTimePicker picker;
    int changes = 0;
    QObject::connect(&picker, &TqnfDateTimePicker::Change, [&] { ++changes; });
    picker.SetDateTime(45296.0);
    picker.SetDateTime(45296.0);
    EXPECT_EQ(changes, 1);
    picker.Clear();
    picker.Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(picker.SetValue("abc"));
    EXPECT_EQ(changes, 2);
}

TEST(HostDatePicker, DeleteEmptiesItAndTypingStartsFromToday) {
    QWidget window;
    auto* picker = new TqnfDateTimePicker(&window);
    picker->SetDateTime(45296.0);
    ASSERT_TRUE(ShowActive(&window));
    picker->setFocus();
    PressKey(picker, Qt::Key_Delete);
    EXPECT_TRUE(picker->IsNull());
    PressKey(picker, Qt::Key_Up);
    EXPECT_FALSE(picker->IsNull());
    const QDate shown = picker->Value().toDateTime().date();
    // Up on an empty picker starts from today and moves one part of it by a step. Whichever part
    // that is, the year differs by at most one; yesterday's leftover 45296 would not be expected
    // here.
    EXPECT_LE(std::abs(shown.year() - QDate::currentDate().year()), 1);
    // Read-only has to stop Delete as well, which would otherwise empty the field.
    picker->SetReadOnly(true);
    PressKey(picker, Qt::Key_Delete);
    EXPECT_FALSE(picker->IsNull());
}

TEST(HostDatePicker, TimeKind) {
    TqnfDateTimePicker picker;
    picker.SetDateTime(45296.75);
    // The kind changes only the display: the time alone is shown, and the day part of 45296.75 is
    // kept.
    picker.SetKind(TqnfDateTimePicker::dtkTime);
    EXPECT_EQ(Shown(picker), "18:00:00");
    EXPECT_DOUBLE_EQ(picker.GetDateTime(), 45296.75);
}

TEST(MonthCalendar, NeverEmpty) {
    TqnfMonthCalendar calendar;
    ASSERT_TRUE(calendar.SetValue(45296.0));
    EXPECT_EQ(calendar.Value(), QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(calendar.GetDate(), 45296);
    // Null and day 0 return true but leave the selected day as it was, since a calendar has no
    // empty state. Text that is no date returns false, so a caller can still tell the two apart.
    EXPECT_TRUE(calendar.SetValue(QVariant()));
    EXPECT_TRUE(calendar.SetValue(0.0));
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 5));
    EXPECT_FALSE(calendar.SetValue("abc"));
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 5));
}

TEST(MonthCalendar, ReadOnlyKeepsTheDayForCodeOnly) {
    TqnfMonthCalendar calendar;
    calendar.SetValue("20240105");
    calendar.SetReadOnly(true);
    EXPECT_EQ(calendar.selectionMode(), QCalendarWidget::NoSelection);
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 5));
    // Read-only blocks selection by the user, not by code. Setting a value must also leave the
    // selection mode off, or the calendar would become editable after the first update.
    ASSERT_TRUE(calendar.SetValue("20240210"));
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 2, 10));
    EXPECT_EQ(calendar.selectionMode(), QCalendarWidget::NoSelection);
    calendar.SetReadOnly(false);
    EXPECT_EQ(calendar.selectionMode(), QCalendarWidget::SingleSelection);
}

TEST(DateValue, Readings) {
    struct Case {
        QVariant value;
        bool ok;
        QDateTime expected;
    } cases[] = {
        {QVariant(), true, QDateTime()},
        {QString(), true, QDateTime()},
        {"  ", true, QDateTime()},
        {0, true, QDateTime()},
        {45296, true, QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {"2024-01-05T06:00:00", true, QDateTime(QDate(2024, 1, 5), QTime(6, 0))},
        {"1899-12-30", true, QDateTime()},
        {"2024-02-30", false, QDateTime()},
        {1e300, false, QDateTime()},
        {QVariant::fromValue(QStringList{"x"}), false, QDateTime()},
    };
    for (const Case& c : cases) {
        // Starts with the opposite of the expected result, so the check fails if the function does
        // not write ok. This matters because null and refused values both return an empty
        // QDateTime, and only ok separates them: blank text is a valid null, 2024-02-30 is an
        // error.
        bool ok = !c.ok;
        EXPECT_EQ(DateTimeOfValue(c.value, ok), c.expected) << c.value.toString().toStdString();
        EXPECT_EQ(ok, c.ok) << c.value.toString().toStdString();
    }
}

// Tab leaves a date field for the next control, whichever part of the date is selected;
// Shift+Tab goes back. Without this Tab would walk year, month and day first.
TEST(DatePickers, TabLeavesTheFieldFromEveryPart) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    } keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
    };
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* picker = new TDateTimePicker(&window);
    auto* hostPicker = new TqnfDateTimePicker(&window);
    auto* after = new QLineEdit(&window);
    QWidget::setTabOrder(before, picker);
    QWidget::setTabOrder(picker, hostPicker);
    QWidget::setTabOrder(hostPicker, after);
    picker->SetDateTime(morning);
    hostPicker->SetDateTime(45296.0);
    ASSERT_TRUE(ShowActive(&window));
    const QList<QDateTimeEdit*> pickers{picker, hostPicker};
    for (int at = 0; at < int(pickers.size()); ++at)
        for (const Case& c : keys)
            for (const QDateTimeEdit::Section part :
                 {QDateTimeEdit::YearSection, QDateTimeEdit::MonthSection}) {
                QDateTimeEdit* edit = pickers[at];
                edit->setFocus(Qt::OtherFocusReason);
                edit->setCurrentSection(part);
                PressKey(edit, c.key, c.modifiers);
                // The focus chain is before, picker, hostPicker, after. From the first picker Tab
                // must reach hostPicker and Shift+Tab before; from the second they must reach
                // after and picker.
                QWidget* next = at == 0 ? (c.forward ? static_cast<QWidget*>(hostPicker) : before)
                                        : (c.forward ? static_cast<QWidget*>(after) : picker);
                EXPECT_EQ(QApplication::focusWidget(), next) << c.name << " picker " << at;
                // An unchanged section shows that the key did not also move inside the date before
                // the focus left.
                EXPECT_EQ(edit->currentSection(), part) << c.name << " picker " << at;
            }
}

// A date typed as it is written: a separator typed right after a part filled itself (and the
// edit moved on by itself) does not skip the next part.
TEST(DatePickers, TypedDateIsTakenAsWritten) {
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"2026-12-15", QDate(2026, 12, 15)},
        {"20261215", QDate(2026, 12, 15)},
        {"2026-1-5", QDate(2026, 1, 5)},
        {"2026-03-07", QDate(2026, 3, 7)},
    };
    QWidget window;
    auto* picker = new TDateTimePicker(&window);
    auto* hostPicker = new TqnfDateTimePicker(&window);
    ASSERT_TRUE(ShowActive(&window));
    // In 2026-12-15 four digits complete the year and the edit goes to the month, so the hyphen
    // that follows must be absorbed. In 2026-1-5 the hyphen is needed to end a month of one digit.
    // Both pickers go back to 2024-01-05 for each case, so no part can be right because of the
    // text typed before.
    for (const auto& c : cases) {
        picker->SetDateTime(morning);
        hostPicker->SetDateTime(45296.0);
        for (QDateTimeEdit* edit : QList<QDateTimeEdit*>{picker, hostPicker}) {
            edit->setFocus(Qt::TabFocusReason);
            // Typing has to start with the year selected, as the texts begin with it.
            edit->setSelectedSection(QDateTimeEdit::YearSection);
            TypeText(edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(edit->date().toString(Qt::ISODate), c.date.toString(Qt::ISODate))
                << c.typed << " in " << edit->metaObject()->className();
        }
    }
}
