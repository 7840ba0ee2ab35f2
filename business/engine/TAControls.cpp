/*
 * Creates dialog inputs from their declarations, places them in a two-column layout and filters
 * keys for text edits. CreateTAControl lets the dialog build the input and its label, applies the
 * settings of its kind, then puts both at their declared place. PlaceDeclared can later undo what
 * MoveControlTo did, because it works from the declaration and not from current positions.
 */
#include "business/engine/TAControls.h"

#include "framework/Base_DlgForm.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TDateTimePicker.h"
#include "platform/toolkit/TQnEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "platform/toolkit/TqnfDateTimePicker.h"

#include <QLabel>

namespace {
// In both columns the input starts 64 to the right of its label (88 - 24 and 408 - 344), and the
// right column lies 320 from the left.
constexpr int kLabelDrop = 4;
constexpr int kLeftLabel = 24;
constexpr int kLeftInput = 88;
constexpr int kRightLabel = 344;
constexpr int kRightInput = 408;
constexpr QChar kBackspace = u'\b';

int LabelLeft(TAColumn column) {
    return column == TAColumn::Left ? kLeftLabel : kRightLabel;
}

int InputLeft(TAColumn column) {
    return column == TAColumn::Left ? kLeftInput : kRightInput;
}

// A negative labelTop means none was declared, and the label then sits slightly below the input's
// top: top 100 gives 104. A declared 0 is kept as it is.
int LabelTop(const TAControlDecl& decl) {
    return decl.labelTop >= 0 ? decl.labelTop : decl.top + kLabelDrop;
}

// Negative decimals and an empty format leave the control's own settings alone; the maximum and
// the editing format are set regardless.
void SetUpCurrency(TCurrencyEdit* edit, const TAControlType& type) {
    if (type.decimals >= 0)
        edit->SetDecimalPlaces(type.decimals);
    if (!type.format.isEmpty())
        edit->SetDisplayFormat(type.format);
    edit->SetMaxValue(type.maxValue);
    edit->SetFormatOnEditing(type.formatOnEditing);
}

void SetUpValueList(TqnComboBoxValue* list, const TAControlType& type) {
    for (const TAItem& item : type.items)
        list->AddItemValue(item.text, item.value);
    // The index refers to the items just added, so it is set after them.
    list->SetItemIndex(type.selected);
}

void SetUpTextEdit(TQnEdit* edit, const TAControlType& type) {
    edit->SetMaxLength(type.maxLength);
    edit->SetText(type.text);
    if (type.keyFilter == TAKeyFilter::Letters)
        edit->SetOnKeyPress(edtfejbKeyPress);
    else if (type.keyFilter == TAKeyFilter::Digits)
        edit->SetOnKeyPress(edtqcKeyPress);
}

// The static casts rely on the control having been created from this same type, as CreateTAControl
// does; a control of another kind would be cast wrongly.
void SetUp(QWidget* control, const TAControlType& type) {
    control->setToolTip(type.hint);
    // Decided by class and not by kind, so the count reaches any control derived from TComboBox. A
    // count of 0 or less keeps the control's own.
    if (auto* list = qobject_cast<TComboBox*>(control); list && type.dropDownCount > 0)
        list->SetDropDownCount(type.dropDownCount);
    switch (type.kind) {
    case ControlKind::CurrencyEdit:
        SetUpCurrency(static_cast<TCurrencyEdit*>(control), type);
        break;
    case ControlKind::ValueList:
        SetUpValueList(static_cast<TqnComboBoxValue*>(control), type);
        break;
    case ControlKind::TextEdit:
        SetUpTextEdit(static_cast<TQnEdit*>(control), type);
        break;
    // This picker starts cleared, while the plain date picker below starts at the beginning of
    // today.
    case ControlKind::HostDatePicker:
        static_cast<TqnfDateTimePicker*>(control)->Clear();
        break;
    case ControlKind::DatePicker:
        static_cast<TDateTimePicker*>(control)->SetDateTime(QDate::currentDate().startOfDay());
        break;
    case ControlKind::BookPicker:
    case ControlKind::DropDownList:
    case ControlKind::Counterparty:
    case ControlKind::HostComboBox:
    case ControlKind::HostMonthCalendar:
    case ControlKind::Other:
        break;
    }
}
} // namespace

QWidget* CreateTAControl(TBaseDialogForm& dialog, const TAControlDecl& decl) {
    const FieldSpec field{
        decl.labelName,         decl.labelText,         decl.name, TraitsOf(decl.type.kind).create,
        LabelLeft(decl.column), InputLeft(decl.column), decl.top};
    QWidget* control = dialog.AddField(field);
    SetUp(control, decl.type);
    // The field description has no place for a declared label top, so the label gets its final
    // position here.
    PlaceDeclared(dialog, decl, control);
    return control;
}

void PlaceDeclared(TBaseDialogForm& dialog, const TAControlDecl& decl, QWidget* control) {
    control->move(InputLeft(decl.column), decl.top);
    if (QLabel* label = dialog.FieldLabel(control))
        label->move(LabelLeft(decl.column), LabelTop(decl));
}

// Reads where the target is now, not where it was declared, so the order of several moves matters:
// if the target has moved already, the control follows it to the new place. The target itself
// stays put. If either label is missing, the input still moves.
void MoveControlTo(TBaseDialogForm& dialog, QWidget* control, const QWidget* target) {
    const QLabel* targetLabel = dialog.FieldLabel(target);
    QLabel* label = dialog.FieldLabel(control);
    if (label && targetLabel)
        label->move(targetLabel->pos());
    control->move(target->pos());
}

// Only the plain Latin ranges pass, so an accented letter such as é is swallowed too. Backspace
// arrives as a character and has to be let through for deleting to work.
void edtfejbKeyPress(QChar& key) {
    const bool letter = (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z');
    if (!letter && key != kBackspace)
        key = QChar();
}

// Signs, decimal points and full-width digits fall outside the range and are cleared.
void edtqcKeyPress(QChar& key) {
    if ((key < u'0' || key > u'9') && key != kBackspace)
        key = QChar();
}
