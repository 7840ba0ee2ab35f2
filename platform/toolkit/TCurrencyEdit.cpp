/*
 * Edits an amount in a line edit, keeping the number apart from the text that shows it. Typed text
 * passes the validator, then Edited parses it and stores the number; Show goes the other way and
 * writes the number as edit text while focused or as display text otherwise. Changes of the number
 * go through Store, which raises Change. Limits act in two stages: the upper one refuses keys, and
 * leaving the field after typing pulls the number into the full range.
 */
#include "platform/toolkit/TCurrencyEdit.h"

#include "platform/toolkit/FormatFloat.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {
constexpr int maxDecimals = 15;

QString Plain(const QString& typed) {
    QString plain = typed;
    plain.remove(QLatin1Char(','));
    return plain.trimmed();
}

// Unfinished input such as "", "-" or "." counts as 0; "1,234.5" gives 1234.5.
double Parse(const QString& typed) {
    bool ok = false;
    const double number = Plain(typed).toDouble(&ok);
    return ok ? number : 0;
}

// The integer digits grouped by three; sign and fraction as typed.
QString Grouped(const QString& plain) {
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString body = negative ? plain.mid(1) : plain;
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    QString grouped = negative ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < whole.size(); ++i) {
        grouped += whole.at(i);
        // Digits still to come decide the comma: in "1234567" 6 are left after the "1" and 3 after
        // the "4", giving "1,234,567".
        const qsizetype left = whole.size() - i - 1;
        if (left > 0 && left % 3 == 0)
            grouped += QLatin1Char(',');
    }
    return grouped + (point < 0 ? QString() : body.mid(point));
}

class NumberValidator : public QValidator {
public:
    explicit NumberValidator(TCurrencyEdit* edit) : QValidator(edit), edit(edit) {}
    State validate(QString& input, int&) const override {
        // Answers Invalid rather than Intermediate, so the line edit refuses the keystroke at
        // once.
        return edit->AcceptsText(input) ? Acceptable : Invalid;
    }

private:
    TCurrencyEdit* edit;
};
} // namespace

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(this));
    // textEdited is raised for the user's edits but not by setText, so Show and the regrouping in
    // Edited do not call Edited again.
    connect(this, &QLineEdit::textEdited, this, &TCurrencyEdit::Edited);
    Show();
}

void TCurrencyEdit::SetValue(double newValue) {
    // The limits are not applied here. Change goes out before the text is refreshed, so a handler
    // must read the value, not the text.
    Store(newValue);
    Show();
}

void TCurrencyEdit::SetDecimalPlaces(int places) {
    // Affects only how the number is written; the stored value keeps its digits.
    decimals = std::clamp(places, 0, maxDecimals);
    Show();
}

void TCurrencyEdit::SetDisplayFormat(const QString& format) {
    displayFormat = format;
    Show();
}

void TCurrencyEdit::SetMaxValue(double limit) {
    maxValue = limit;
}

void TCurrencyEdit::SetMinValue(double limit) {
    minValue = limit;
}

void TCurrencyEdit::SetFormatOnEditing(bool on) {
    formatOnEditing = on;
    Show();
}

double TCurrencyEdit::Bounded(double candidate) const {
    // Equal limits mean no limits. When the maximum lies below the minimum, a limit of 0 counts as
    // unset: minimum 5 with maximum 0 raises 3 to 5, and minimum 0 with maximum -2 lowers 3 to -2.
    // Two crossed limits that are both nonzero bound nothing.
    if (maxValue == minValue)
        return candidate;
    if (maxValue > minValue)
        return std::clamp(candidate, minValue, maxValue);
    if (maxValue == 0)
        return std::max(candidate, minValue);
    if (minValue == 0)
        return std::min(candidate, maxValue);
    return candidate;
}

bool TCurrencyEdit::AcceptsText(const QString& typed) const {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?$"));
    const QString plain = Plain(typed);
    if (!number.match(plain).hasMatch())
        return false;
    // With 2 decimals "1.23" passes and "1.234" is refused; with none even the point is.
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point >= 0 && (decimals == 0 || plain.size() - point - 1 > decimals))
        return false;
    if (plain.startsWith(QLatin1Char('-')) && minValue >= 0 && maxValue > 0)
        return false;
    // Only the upper bound is checked while typing: a lower one is reached digit by digit.
    const double typedValue = Parse(plain);
    // Bounded gives less than the typed number only when an upper limit cut it. In the range 10 to
    // 100, 5 becomes 10 and passes, while 150 becomes 100 and is refused.
    return Bounded(typedValue) >= typedValue;
}

void TCurrencyEdit::focusInEvent(QFocusEvent* event) {
    // Set before Show, which picks the edit text by it. Show in turn must precede selectAll,
    // because setText drops the selection.
    editing = true;
    userTyped = false;
    Show();
    QLineEdit::focusInEvent(event);
    // Reached by Tab or sent here by a message, the user types a new amount: with the cursor
    // after "0.00" the decimal limit would refuse every key. A click keeps its cursor.
    const Qt::FocusReason reason = event->reason();
    enteredByClick = reason == Qt::MouseFocusReason;
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
        selectAll();
}

void TCurrencyEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // The press put the cursor where it landed, often before the "0" of "0.00": typed digits
    // would then end up in front of that zero and make the amount ten times as large.
    if (std::exchange(enteredByClick, false) && value == 0 && !hasSelectedText() && !isReadOnly())
        selectAll();
}

void TCurrencyEdit::keyPressEvent(QKeyEvent* event) {
    const qsizetype point = text().indexOf(QLatin1Char('.'));
    const bool pointReplaced = hasSelectedText() && selectedText().contains(QLatin1Char('.'));
    if (event->text() == QStringLiteral(".") && point >= 0 && !pointReplaced && !isReadOnly()) {
        // The validator would refuse a second point, so the key jumps to the decimals instead: in
        // "12.00" it selects the "00", and the next digit replaces them.
        setSelection(static_cast<int>(point) + 1, static_cast<int>(text().size() - point - 1));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCurrencyEdit::focusOutEvent(QFocusEvent* event) {
    // The value is bounded before Show, so the display text carries the corrected amount: 5 typed
    // under a range of 10 to 100 shows as 10.
    editing = false;
    // Passing through leaves a loaded value alone; what the user typed is kept into range.
    if (userTyped)
        Store(Bounded(value));
    Show();
    QLineEdit::focusOutEvent(event);
}

void TCurrencyEdit::Show() {
    setText(editing ? EditText() : DisplayText());
}

QString TCurrencyEdit::DisplayText() const {
    return displayFormat.isEmpty() ? QString::number(value, 'f', decimals)
                                   : FormatFloat(displayFormat, value);
}

QString TCurrencyEdit::EditText() const {
    QString plain = QString::number(value, 'f', decimals);
    if (!formatOnEditing)
        return plain;
    const QString shown = DisplayText();
    // The display format serves for editing only if its text could also have been typed; one with
    // a unit in it falls back to plain grouping.
    return AcceptsText(shown) ? shown : Grouped(plain);
}

void TCurrencyEdit::Edited(const QString& typed) {
    userTyped = true;
    if (formatOnEditing) {
        // Regroup and keep the cursor after the same digit.
        int digitsBefore = 0;
        // Counts the characters before the cursor without commas, then walks the regrouped text
        // past as many. Deleting the 7 of "1,234,567" leaves "1,234,56" with 6 before the cursor;
        // in "123,456" that is position 7.
        for (int i = 0; i < cursorPosition() && i < typed.size(); ++i)
            if (typed.at(i) != QLatin1Char(','))
                ++digitsBefore;
        const QString grouped = Grouped(Plain(typed));
        int position = 0;
        while (position < grouped.size() && digitsBefore > 0) {
            if (grouped.at(position) != QLatin1Char(','))
                --digitsBefore;
            ++position;
        }
        setText(grouped);
        setCursorPosition(position);
    }
    // Stored last, so Change handlers find the text and cursor settled. A number below the minimum
    // is stored as typed until focus leaves.
    Store(Parse(typed));
}

void TCurrencyEdit::Store(double newValue) {
    // An equal number raises no Change, so a handler that sets the same value again does not loop.
    if (newValue == value)
        return;
    value = newValue;
    emit Change();
}
