#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class DataSet;
class QWidget;

// A record's field as the dialog routines use it: its value and that value as text.
struct FieldValue {
    QVariant value; // invalid for Null
    QString text;   // empty for Null
};

// The current row's field of that name; nullopt when the record has no such field. A record
// without a current row gives Null.
std::optional<FieldValue> CurrentFieldValue(const DataSet& record, const QString& name);

// The value a control holds, read by its kind (ControlKind): the value list's and the host
// combo box's value text, the currency edit's number, the text edit's and the drop-down
// list's text, the date picker's date-time, the host pickers' value. Invalid for other kinds.
QVariant ControlValue(const QWidget* control);

// Whether a required control counts as not filled in: an empty value (value list, host combo
// box), 0 (currency edit), an empty text (text edit), an unticked check box (date picker),
// Null (host date picker). A drop-down list and a month calendar are never empty.
bool IsControlEmpty(const QWidget* control);

// Puts a field's value into the control by its kind. A value list or drop-down list that
// offers no item for the value keeps it as an extra item. False, leaving the control as it
// was, when a date control is given a value that is no date.
bool WriteControlValue(QWidget* control, const FieldValue& field);

// Whether the control shows the field's value, compared the way its kind compares.
bool ControlHoldsValue(const QWidget* control, const FieldValue& field);

// A field's value as a currency edit takes it: a number, or a text that reads as one; Null
// and anything else give 0.
double CurrencyOfValue(const QVariant& value);
// Equal within a relative 1e-16 of the smaller magnitude, and never closer than 1e-16.
bool SameCurrency(double a, double b);
