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

// The kinds of input control, in the order KindOf tests them: a control that matches an
// earlier kind is of that kind only.
enum class ControlKind {
    ValueList,         // TqnComboBoxValue
    BookPicker,        // TqnComboBook, book type "用户帐套"
    Counterparty,      // TqnCounterparty
    HostComboBox,      // other TqnCustomComboBox kinds
    CurrencyEdit,      // TCurrencyEdit
    TextEdit,          // any one-line edit (TQnEdit, QLineEdit)
    DropDownList,      // any other combo box (TComboBox, QComboBox)
    DatePicker,        // TDateTimePicker, short date, calendar drop-down
    HostDatePicker,    // TqnfDateTimePicker; starts without a date (day 0)
    HostMonthCalendar, // TqnfMonthCalendar
    Other,
};

// Everything the dialogs do with a control of one kind. Each function takes a control of
// that kind.
struct ControlTraits {
    // A new control of the kind (TComboBox for DropDownList, TQnEdit for TextEdit); null for
    // the kinds a dialog may hold but never declares.
    QWidget* (*create)(QWidget* parent);
    // The value it holds: the value lists' and the host pickers' value text, the currency
    // edit's number, the text edit's and the drop-down list's text, the date pickers'
    // date-time. Invalid for Other.
    QVariant (*value)(const QWidget* control);
    // The text it shows: a combo box's item text, an edit's text; empty for the others.
    QString (*text)(const QWidget* control);
    // Its value as a request attribute carries it: the value lists' and pickers' value, the
    // currency number as value text, an edit's or drop-down list's text, a date picker's
    // day as eight-digit date text ("18991230" for a host picker without a date).
    QString (*sent)(const QWidget* control);
    // Puts a field's value in. A value list or drop-down list that offers no item for the
    // value keeps it as an extra item. False, leaving the control as it was, when a date
    // control is given a value that is no date.
    bool (*write)(QWidget* control, const FieldValue& field);
    // Whether a required control counts as not filled in: an empty value (value list, host
    // pickers), 0 (currency edit), an empty text (text edit), an unticked check box (date
    // picker), Null (host date picker). A drop-down list and a month calendar are never empty.
    bool (*isEmpty)(const QWidget* control);
    // Whether it shows the field's value, compared the way the kind compares.
    bool (*holds)(const QWidget* control, const FieldValue& field);
};

const ControlTraits& TraitsOf(ControlKind kind);
ControlKind KindOf(const QWidget* control);

// The routines on any control, by its kind.
QVariant ControlValue(const QWidget* control);
bool IsControlEmpty(const QWidget* control);
bool WriteControlValue(QWidget* control, const FieldValue& field);
bool ControlHoldsValue(const QWidget* control, const FieldValue& field);

// A field's value as a currency edit takes it: a number, or a text that reads as one; Null
// and anything else give 0.
double CurrencyOfValue(const QVariant& value);
// Equal within a relative 1e-16 of the smaller magnitude, and never closer than 1e-16.
bool SameCurrency(double a, double b);
