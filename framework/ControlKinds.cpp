/*
 * Gives form controls of different classes one way to be read, written, tested for emptiness and
 * compared with a field value. KindOf finds the kind from the widget's class, TraitsOf uses it as
 * an index into a table of functions, and the public functions call the entry they need. The
 * table's functions cast without checking, so they may only be given a control of the kind their
 * row stands for.
 */
#include "framework/ControlKinds.h"

#include "framework/Base_DlgForm.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/TqnCounterparty.h"
#include "platform/toolkit/DataSet.h"
#include "platform/toolkit/DateValue.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnCustomComboBox.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/TqnfMonthCalendar.h"
#include "platform/toolkit/ValueText.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
const QString timeText = QStringLiteral("HH:mm:ss");

// Unchecked cast: it relies on KindOf having settled the class before a table function is called.
template <class Widget> const Widget* As(const QWidget* control) {
    return static_cast<const Widget*>(control);
}

template <class Widget> Widget* As(QWidget* control) {
    return static_cast<Widget*>(control);
}

QString NoText(const QWidget*) {
    return {};
}

// For kinds without an empty state: even a drop-down list with no text counts as filled.
bool NeverEmpty(const QWidget*) {
    return false;
}

QString ComboText(const QWidget* control) {
    return As<QComboBox>(control)->currentText();
}

QString EditText(const QWidget* control) {
    return As<QLineEdit>(control)->text();
}

// Value lists and host pickers: a value text behind the item they show.
template <class List> QString ListValue(const QWidget* control) {
    return As<List>(control)->Value();
}

template <class List> QVariant ListVariant(const QWidget* control) {
    return ListValue<List>(control);
}

template <class List> bool ListEmpty(const QWidget* control) {
    return ListValue<List>(control).isEmpty();
}

// Compares the value behind the item, not the caption shown; the field's text form is the one that
// counts.
template <class List> bool ListHolds(const QWidget* control, const FieldValue& field) {
    return ListValue<List>(control) == field.text;
}

bool WriteValueList(QWidget* control, const FieldValue& field) {
    As<TqnComboBoxValue>(control)->KeepValue(field.text);
    return true;
}

bool WritePicker(QWidget* control, const FieldValue& field) {
    As<TqnCustomComboBox>(control)->SetValue(field.text);
    return true;
}

// Text edits and drop-down lists: their text is their value.
template <QString (*Text)(const QWidget*)> QVariant TextVariant(const QWidget* control) {
    return Text(control);
}

template <QString (*Text)(const QWidget*)>
bool TextHolds(const QWidget* control, const FieldValue& field) {
    return Text(control) == field.text;
}

bool EditEmpty(const QWidget* control) {
    return EditText(control).isEmpty();
}

bool WriteEdit(QWidget* control, const FieldValue& field) {
    As<QLineEdit>(control)->setText(field.text);
    return true;
}

// A stored text the list no longer offers is kept, so that saving unchanged sends it back.
bool WriteDropDown(QWidget* control, const FieldValue& field) {
    // A plain QComboBox has no such memory: a text missing from its items gives index -1, which
    // means no selection, and the write still answers true.
    if (auto* own = qobject_cast<TComboBox*>(control))
        own->KeepText(field.text);
    else
        As<QComboBox>(control)->setCurrentIndex(As<QComboBox>(control)->findText(
            field.text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    return true;
}

double CurrencyOf(const QWidget* control) {
    return As<TCurrencyEdit>(control)->Value();
}

// Null, "" and day 0 read as no date (an invalid QDateTime); ok is false for a value that
// is no date at all.
QDateTime DateOfField(const FieldValue& field, bool& ok) {
    return DateTimeOfValue(field.value, ok);
}

bool WriteDatePicker(QWidget* control, const FieldValue& field) {
    auto* picker = As<TDateTimePicker>(control);
    bool ok = false;
    const QDateTime date = DateOfField(field, ok);
    // A value that is no date is refused before the picker is touched, so it keeps its date, tick
    // and format.
    if (!ok)
        return false;
    const bool null = !date.isValid();
    // For a null field the old date stays inside the picker; only the cleared tick and the empty
    // format show that there is none.
    if (!null)
        picker->SetDateTime(date);
    if (picker->ShowCheckbox())
        picker->SetChecked(!null);
    // An empty format shows the standard date, the apostrophe an empty field.
    picker->SetFormat(null ? TDateTimePicker::EmptyFormat : QString());
    return true;
}

// Without a checkbox the picker never counts as empty, even while the empty format hides its date.
bool DatePickerEmpty(const QWidget* control) {
    const auto* picker = As<TDateTimePicker>(control);
    return picker->ShowCheckbox() && !picker->Checked();
}

bool DatePickerHolds(const QWidget* control, const FieldValue& field) {
    const auto* picker = As<TDateTimePicker>(control);
    bool ok = false;
    const QDateTime date = DateOfField(field, ok);
    if (!ok)
        return false;
    // A picker without a checkbox cannot tell null from a date, so a null field matches it
    // whatever date it holds.
    if (!date.isValid())
        return !picker->ShowCheckbox() || !picker->Checked();
    // Date and time of day must both agree, unlike in HostDatePickerHolds.
    return date == picker->DateTime();
}

bool HostDatePickerHolds(const QWidget* control, const FieldValue& field) {
    const auto* picker = As<TqnfDateTimePicker>(control);
    bool ok = false;
    const QDateTime date = DateOfField(field, ok);
    if (!ok)
        return false;
    const QVariant shown = picker->Value();
    // When either side is null, they match only if both are.
    if (!date.isValid() || !shown.isValid())
        return date.isValid() == shown.isValid();
    const QDateTime held = shown.toDateTime();
    // Compared as text to the second, so 08:30:15.250 and 08:30:15.900 count as the same time.
    if (picker->Kind() == TqnfDateTimePicker::dtkTime)
        return date.time().toString(timeText) == held.time().toString(timeText);
    // For the other kinds the day alone decides; a differing time of day is no change.
    return date.date() == held.date();
}

bool MonthCalendarHolds(const QWidget* control, const FieldValue& field) {
    bool ok = false;
    const QDateTime date = DateOfField(field, ok);
    if (!ok)
        return false;
    // Day 0 is compared as the day it is; the calendar always holds some day.
    return (date.isValid() ? date.date() : OleToDate(0)) ==
           As<TqnfMonthCalendar>(control)->selectedDate();
}

// A picker list of the host (book, counterparty), created as Picker; null: found only.
template <class Picker>
constexpr ControlTraits HostPicker(QWidget* (*create)(QWidget*) = Make<Picker>) {
    // The rows differ only in how the control is created; reading and writing go through
    // TqnCustomComboBox for all of them.
    return {create,
            ListVariant<TqnCustomComboBox>,
            ComboText,
            ListValue<TqnCustomComboBox>,
            WritePicker,
            ListEmpty<TqnCustomComboBox>,
            ListHolds<TqnCustomComboBox>};
}

// In the order of ControlKind.
const std::array<ControlTraits, 11> traits{{
    // ValueList
    {Make<TqnComboBoxValue>, ListVariant<TqnComboBoxValue>, ComboText, ListValue<TqnComboBoxValue>,
     WriteValueList, ListEmpty<TqnComboBoxValue>, ListHolds<TqnComboBoxValue>},
    HostPicker<TqnComboBook>(),
    HostPicker<TqnCounterparty>(),
    HostPicker<TqnCustomComboBox>(nullptr),
    // CurrencyEdit
    {Make<TCurrencyEdit>, [](const QWidget* c) -> QVariant { return CurrencyOf(c); }, EditText,
     [](const QWidget* c) { return FloatToStr(CurrencyOf(c)); },
     [](QWidget* c, const FieldValue& field) {
         // Null or unreadable values arrive as 0, and an amount of 0 counts as empty, so null and
         // 0 look alike here.
         As<TCurrencyEdit>(c)->SetValue(CurrencyOfValue(field.value));
         return true;
     },
     [](const QWidget* c) { return CurrencyOf(c) == 0; },
     [](const QWidget* c, const FieldValue& field) {
         return SameCurrency(CurrencyOf(c), CurrencyOfValue(field.value));
     }},
    // TextEdit
    {Make<TQnEdit>, TextVariant<EditText>, EditText, EditText, WriteEdit, EditEmpty,
     TextHolds<EditText>},
    // DropDownList
    {Make<TComboBox>, TextVariant<ComboText>, ComboText, ComboText, WriteDropDown, NeverEmpty,
     TextHolds<ComboText>},
    // DatePicker
    {Make<TDateTimePicker>,
     [](const QWidget* c) -> QVariant { return As<TDateTimePicker>(c)->DateTime(); }, NoText,
     [](const QWidget* c) { return qnDateToStr(As<TDateTimePicker>(c)->Date()); }, WriteDatePicker,
     DatePickerEmpty, DatePickerHolds},
    // HostDatePicker
    {Make<TqnfDateTimePicker>, [](const QWidget* c) { return As<TqnfDateTimePicker>(c)->Value(); },
     NoText, [](const QWidget* c) { return qnDateToStr(As<TqnfDateTimePicker>(c)->GetDate()); },
     [](QWidget* c, const FieldValue& field) {
         // The picker itself decides whether it takes the value, and its answer is passed on.
         return As<TqnfDateTimePicker>(c)->SetValue(field.value);
     },
     [](const QWidget* c) { return As<TqnfDateTimePicker>(c)->IsNull(); }, HostDatePickerHolds},
    // HostMonthCalendar
    {nullptr, [](const QWidget* c) -> QVariant { return As<TqnfMonthCalendar>(c)->Value(); },
     NoText, NoText,
     [](QWidget* c, const FieldValue& field) {
         return As<TqnfMonthCalendar>(c)->SetValue(field.value);
     },
     NeverEmpty, MonthCalendarHolds},
    // Other: holds nothing, takes nothing, always matches.
    {nullptr, [](const QWidget*) { return QVariant(); }, NoText, NoText,
     [](QWidget*, const FieldValue&) { return true; }, NeverEmpty,
     [](const QWidget*, const FieldValue&) { return true; }},
}};
// Checks the array's size against the enumeration, with Other as its last entry. Neither swapped
// rows nor a row left out is noticed: the first would pair a control with another kind's casts,
// the second leaves a zeroed entry at the end.
static_assert(std::tuple_size_v<decltype(traits)> == static_cast<size_t>(ControlKind::Other) + 1);
} // namespace

// The kind is used as an index without a range check, so it must be one of the enumeration's
// values.
const ControlTraits& TraitsOf(ControlKind kind) {
    return traits[static_cast<size_t>(kind)];
}

// The order of the tests matters, since qobject_cast also accepts derived classes. Special classes
// come before general ones: asked after QLineEdit, a currency edit would be handled as plain text,
// and asked after TqnCustomComboBox the book picker would lose its own kind. A null control fails
// each cast and ends as Other, whose functions never touch the pointer.
ControlKind KindOf(const QWidget* control) {
    if (qobject_cast<const TqnComboBoxValue*>(control))
        return ControlKind::ValueList;
    if (qobject_cast<const TqnComboBook*>(control))
        return ControlKind::BookPicker;
    if (qobject_cast<const TqnCounterparty*>(control))
        return ControlKind::Counterparty;
    if (qobject_cast<const TqnCustomComboBox*>(control))
        return ControlKind::HostComboBox;
    if (qobject_cast<const TCurrencyEdit*>(control))
        return ControlKind::CurrencyEdit;
    if (qobject_cast<const QLineEdit*>(control))
        return ControlKind::TextEdit;
    if (qobject_cast<const QComboBox*>(control))
        return ControlKind::DropDownList;
    if (qobject_cast<const TDateTimePicker*>(control))
        return ControlKind::DatePicker;
    if (qobject_cast<const TqnfDateTimePicker*>(control))
        return ControlKind::HostDatePicker;
    if (qobject_cast<const TqnfMonthCalendar*>(control))
        return ControlKind::HostMonthCalendar;
    return ControlKind::Other;
}

// Keeps two cases apart: no such field gives nullopt, while a known field without a current row
// gives an empty FieldValue that can still be written to a control.
std::optional<FieldValue> CurrentFieldValue(const DataSet& record, const QString& name) {
    const int field = record.FieldIndex(name);
    if (field < 0)
        return std::nullopt;
    const int row = record.CurrentRow();
    if (row < 0)
        return FieldValue{};
    // Both forms are needed: lists and text edits work with the text, dates and amounts with the
    // typed value.
    return FieldValue{record.Value(row, field), record.TextValue(row, field)};
}

// A control of kind Other gives an invalid QVariant.
QVariant ControlValue(const QWidget* control) {
    return TraitsOf(KindOf(control)).value(control);
}

bool IsControlEmpty(const QWidget* control) {
    return TraitsOf(KindOf(control)).isEmpty(control);
}

// False comes only from the date kinds, for a value they do not take; the other kinds answer true.
bool WriteControlValue(QWidget* control, const FieldValue& field) {
    return TraitsOf(KindOf(control)).write(control, field);
}

// Meant as the counterpart of WriteControlValue, but by each kind's own measure of equality, such
// as the day alone or a currency tolerance.
bool ControlHoldsValue(const QWidget* control, const FieldValue& field) {
    return TraitsOf(KindOf(control)).holds(control, field);
}

// Only the listed types are converted. A boolean true therefore gives 0, although QVariant itself
// would turn it into 1.
double CurrencyOfValue(const QVariant& value) {
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&ok);
        break;
    // " 12.50 " gives 12.5, while "1,234" does not parse because of its comma and gives 0.
    case QMetaType::QString:
        // Numbers may travel as text; reading them keeps the amount from becoming 0.
        number = value.toString().trimmed().toDouble(&ok);
        break;
    default:
        break;
    }
    // Text such as "inf" or "nan" parses successfully, so the finite test is needed to keep it out
    // of the amount.
    return ok && std::isfinite(number) ? number : 0;
}

// The tolerance is 1e-16 of the smaller amount, but at least 1e-16. So 0.1 + 0.2 equals 0.3, as
// they differ by about 5.6e-17. Between two amounts of 0.5 or more, neighbouring doubles already
// lie further apart than the tolerance, and only identical values match.
bool SameCurrency(double a, double b) {
    const double tolerance = std::max(std::min(std::abs(a), std::abs(b)) * 1e-16, 1e-16);
    return std::abs(a - b) <= tolerance;
}
