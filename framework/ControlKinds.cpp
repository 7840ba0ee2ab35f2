#include "framework/ControlKinds.h"

#include "platform/toolkit/ControlProps.h"
#include "platform/toolkit/DataSet.h"
#include "platform/toolkit/DateValue.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnCustomComboBox.h"
#include "platform/toolkit/TqnfDateTimePicker.h"
#include "platform/toolkit/TqnfMonthCalendar.h"
#include "platform/toolkit/ValueText.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {
const QString timeText = QStringLiteral("HH:mm:ss");

// Null, "" and day 0 read as no date (an invalid QDateTime); ok is false for a value that
// is no date at all.
QDateTime DateOfField(const FieldValue& field, bool& ok) {
    return DateTimeOfValue(field.value, ok);
}

bool WriteDatePicker(TDateTimePicker* picker, const FieldValue& field) {
    bool ok = false;
    const QDateTime date = DateOfField(field, ok);
    if (!ok)
        return false;
    const bool null = !date.isValid();
    if (!null)
        picker->SetDateTime(date);
    if (picker->ShowCheckbox())
        picker->SetChecked(!null);
    // An empty format shows the standard date, the apostrophe an empty field.
    picker->SetFormat(null ? TDateTimePicker::EmptyFormat : QString());
    return true;
}

bool DatePickerHolds(const TDateTimePicker* picker, const FieldValue& field) {
    bool ok = false;
    const QDateTime date = DateOfField(field, ok);
    if (!ok)
        return false;
    if (!date.isValid())
        return !picker->ShowCheckbox() || !picker->Checked();
    return date == picker->DateTime();
}

bool HostDatePickerHolds(const TqnfDateTimePicker* picker, const FieldValue& field) {
    bool ok = false;
    const QDateTime date = DateOfField(field, ok);
    if (!ok)
        return false;
    const QVariant shown = picker->Value();
    if (!date.isValid() || !shown.isValid())
        return date.isValid() == shown.isValid();
    const QDateTime held = shown.toDateTime();
    if (picker->Kind() == TqnfDateTimePicker::dtkTime)
        return date.time().toString(timeText) == held.time().toString(timeText);
    return date.date() == held.date();
}

bool MonthCalendarHolds(const TqnfMonthCalendar* calendar, const FieldValue& field) {
    bool ok = false;
    const QDateTime date = DateOfField(field, ok);
    if (!ok)
        return false;
    // Day 0 is compared as the day it is; the calendar always holds some day.
    return (date.isValid() ? date.date() : OleToDate(0)) == calendar->selectedDate();
}

// A stored text the list no longer offers is kept, so that saving unchanged sends it back.
void SelectItemText(QComboBox* list, const QString& text) {
    if (auto* own = qobject_cast<TComboBox*>(list))
        own->KeepText(text);
    else
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
} // namespace

std::optional<FieldValue> CurrentFieldValue(const DataSet& record, const QString& name) {
    const int field = record.FieldIndex(name);
    if (field < 0)
        return std::nullopt;
    const int row = record.CurrentRow();
    if (row < 0)
        return FieldValue{};
    return FieldValue{record.Value(row, field), record.TextValue(row, field)};
}

QVariant ControlValue(const QWidget* control) {
    switch (KindOf(control)) {
    case ControlKind::ValueList:
        return static_cast<const TqnComboBoxValue*>(control)->Value();
    case ControlKind::HostComboBox:
        return static_cast<const TqnCustomComboBox*>(control)->Value();
    case ControlKind::CurrencyEdit:
        return static_cast<const TCurrencyEdit*>(control)->Value();
    case ControlKind::TextEdit:
        return static_cast<const QLineEdit*>(control)->text();
    case ControlKind::DropDownList:
        return static_cast<const QComboBox*>(control)->currentText();
    case ControlKind::DatePicker:
        return static_cast<const TDateTimePicker*>(control)->DateTime();
    case ControlKind::HostDatePicker:
        return static_cast<const TqnfDateTimePicker*>(control)->Value();
    case ControlKind::HostMonthCalendar:
        return static_cast<const TqnfMonthCalendar*>(control)->Value();
    case ControlKind::Other:
        break;
    }
    return QVariant();
}

bool IsControlEmpty(const QWidget* control) {
    switch (KindOf(control)) {
    case ControlKind::ValueList:
    case ControlKind::HostComboBox:
    case ControlKind::TextEdit:
        return ControlValue(control).toString().isEmpty();
    case ControlKind::CurrencyEdit:
        return static_cast<const TCurrencyEdit*>(control)->Value() == 0;
    case ControlKind::DatePicker: {
        const auto* picker = static_cast<const TDateTimePicker*>(control);
        return picker->ShowCheckbox() && !picker->Checked();
    }
    case ControlKind::HostDatePicker:
        return static_cast<const TqnfDateTimePicker*>(control)->IsNull();
    case ControlKind::DropDownList:
    case ControlKind::HostMonthCalendar:
    case ControlKind::Other:
        break;
    }
    return false;
}

bool WriteControlValue(QWidget* control, const FieldValue& field) {
    switch (KindOf(control)) {
    case ControlKind::ValueList:
        static_cast<TqnComboBoxValue*>(control)->KeepValue(field.text);
        return true;
    case ControlKind::HostComboBox:
        static_cast<TqnCustomComboBox*>(control)->SetValue(field.text);
        return true;
    case ControlKind::CurrencyEdit:
        static_cast<TCurrencyEdit*>(control)->SetValue(CurrencyOfValue(field.value));
        return true;
    case ControlKind::TextEdit:
        static_cast<QLineEdit*>(control)->setText(field.text);
        return true;
    case ControlKind::DropDownList:
        SelectItemText(static_cast<QComboBox*>(control), field.text);
        return true;
    case ControlKind::DatePicker:
        return WriteDatePicker(static_cast<TDateTimePicker*>(control), field);
    case ControlKind::HostDatePicker:
        return static_cast<TqnfDateTimePicker*>(control)->SetValue(field.value);
    case ControlKind::HostMonthCalendar:
        return static_cast<TqnfMonthCalendar*>(control)->SetValue(field.value);
    case ControlKind::Other:
        break;
    }
    return true;
}

bool ControlHoldsValue(const QWidget* control, const FieldValue& field) {
    switch (KindOf(control)) {
    case ControlKind::ValueList:
    case ControlKind::HostComboBox:
    case ControlKind::TextEdit:
    case ControlKind::DropDownList:
        return ControlValue(control).toString() == field.text;
    case ControlKind::CurrencyEdit:
        return SameCurrency(static_cast<const TCurrencyEdit*>(control)->Value(),
                            CurrencyOfValue(field.value));
    case ControlKind::DatePicker:
        return DatePickerHolds(static_cast<const TDateTimePicker*>(control), field);
    case ControlKind::HostDatePicker:
        return HostDatePickerHolds(static_cast<const TqnfDateTimePicker*>(control), field);
    case ControlKind::HostMonthCalendar:
        return MonthCalendarHolds(static_cast<const TqnfMonthCalendar*>(control), field);
    case ControlKind::Other:
        break;
    }
    return true;
}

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
    case QMetaType::QString:
        // Numbers may travel as text; reading them keeps the amount from becoming 0.
        number = value.toString().trimmed().toDouble(&ok);
        break;
    default:
        break;
    }
    return ok && std::isfinite(number) ? number : 0;
}

bool SameCurrency(double a, double b) {
    const double tolerance = std::max(std::min(std::abs(a), std::abs(b)) * 1e-16, 1e-16);
    return std::abs(a - b) <= tolerance;
}
