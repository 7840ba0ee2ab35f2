#include "platform/toolkit/DateTimeEditBase.h"

#include <QKeyEvent>

#include <utility>

DateTimeEditBase::DateTimeEditBase(QWidget* parent) : QDateTimeEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(StandardDateFormat);
}

void DateTimeEditBase::SetBlank(bool value) {
    if (blank == value)
        return;
    blank = value;
    Redisplay();
}

void DateTimeEditBase::SetFormatKeepingValue(const QString& format) {
    const QDateTime kept = dateTime();
    const bool wasBlank = blank;
    blank = false; // Qt reads the value back from the text while it changes the format
    setDisplayFormat(format);
    blank = wasBlank;
    SetByCode(kept);
    Redisplay();
}

void DateTimeEditBase::SetByCode(const QDateTime& value) {
    const bool outer = byCode;
    byCode = true;
    setDateTime(value);
    byCode = outer;
}

void DateTimeEditBase::Redisplay() {
    SetByCode(dateTime());
}

bool DateTimeEditBase::event(QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        partFilled = false;
    // Tab leaves the field as it leaves every other control; Qt's edit would walk the year,
    // month and day first. The arrow keys still move between those.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool forward =
                key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            // QWidget's own step on purpose: Qt's date edit overrides it to walk its parts.
            QWidget::focusNextPrevChild(forward); // NOLINT(bugprone-parent-virtual-call)
            return true;
        }
    }
    return QDateTimeEdit::event(event);
}

void DateTimeEditBase::keyPressEvent(QKeyEvent* event) {
    // Qt moves to the next part once a part is full; the separator typed next, as the date
    // is written ("2026-12-15"), would move on once more and leave a part behind.
    const QString typed = event->text();
    const bool separator = typed.size() == 1 && !typed.front().isLetterOrNumber() &&
                           displayFormat().contains(typed.front());
    if (separator && std::exchange(partFilled, false)) {
        event->accept();
        return;
    }
    const Section before = currentSection();
    QDateTimeEdit::keyPressEvent(event);
    partFilled = typed.size() == 1 && typed.front().isDigit() && currentSection() != before;
}

QString DateTimeEditBase::textFromDateTime(const QDateTime& value) const {
    const QString text = QDateTimeEdit::textFromDateTime(value);
    // Blanks of the same length keep the edit's section positions valid.
    return blank ? QString(text.size(), QLatin1Char(' ')) : text;
}

QValidator::State DateTimeEditBase::validate(QString& input, int& pos) const {
    if (blank && input.trimmed().isEmpty())
        return QValidator::Acceptable;
    return QDateTimeEdit::validate(input, pos);
}
