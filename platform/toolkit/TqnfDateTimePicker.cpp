/*
 * Adds a Null state to a date-time edit by keeping a flag beside the date the edit still holds.
 * Values set by code pass through SetValue, which compares before and after to decide on Change;
 * user edits arrive by dateTimeChanged or the key handler, which clear the flag and raise Change
 * themselves.
 */
#include "platform/toolkit/TqnfDateTimePicker.h"

#include "platform/toolkit/DateValue.h"
#include "platform/toolkit/ValueText.h"

#include <QKeyEvent>

namespace {
bool StartsTyping(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return !event->text().isEmpty() && event->text().at(0).isDigit();
    }
}
} // namespace

TqnfDateTimePicker::TqnfDateTimePicker(QWidget* parent) : DateTimeEditBase(parent) {
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (SettingByCode())
            return;
        SetNull(false); // the user gave it a date
        emit Change();
    });
}

void TqnfDateTimePicker::SetKind(Kinds value) {
    if (kind == value)
        return;
    kind = value;
    SetFormatKeepingValue(kind == dtkTime ? StandardTimeFormat : StandardDateFormat);
}

QVariant TqnfDateTimePicker::Value() const {
    return null ? QVariant() : QVariant(dateTime());
}

bool TqnfDateTimePicker::SetValue(const QVariant& value) {
    bool ok = false;
    const QDateTime given = DateTimeOfValue(value, ok);
    if (!ok)
        return false;
    // Comparing whole values keeps Change quiet when nothing differs, such as Null set on an empty
    // picker.
    const QVariant before = Value();
    if (given.isValid()) {
        SetByCode(given);
        SetNull(false);
    } else {
        SetNull(true);
    }
    if (Value() != before)
        emit Change();
    return true;
}

double TqnfDateTimePicker::GetDate() const {
    return null ? 0 : Trunc(DateTimeToOle(dateTime()));
}

double TqnfDateTimePicker::GetDateTime() const {
    return null ? 0 : DateTimeToOle(dateTime());
}

void TqnfDateTimePicker::SetDateTime(double oleDays) {
    // Goes through SetValue, so 0 becomes Null; a number that is refused leaves the value as it
    // was.
    SetValue(oleDays);
}

void TqnfDateTimePicker::SetDateTime(const QDateTime& value) {
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

// Raises no Change; callers do that once the flag and the date are both settled.
void TqnfDateTimePicker::SetNull(bool value) {
    if (null == value)
        return;
    null = value;
    // An empty picker that the user starts to edit starts from today.
    if (null)
        SetByCode(QDateTime(QDate::currentDate(), QTime(0, 0)));
    SetBlank(null);
}

void TqnfDateTimePicker::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        if (event->key() == Qt::Key_Delete) {
            Clear();
            event->accept();
            return;
        }
        // The flag must clear before the base class handles the key, so that the key edits a
        // visible date.
        if (null && StartsTyping(event)) {
            SetNull(false);
            emit Change();
        }
    }
    DateTimeEditBase::keyPressEvent(event);
}
