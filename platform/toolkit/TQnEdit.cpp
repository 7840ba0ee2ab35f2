/*
 * Passes typed characters and backspace through the key filter, then lets the edit handle the key,
 * drops it or inserts the replacement. Other keys, such as arrows, skip the filter.
 */
#include "platform/toolkit/TQnEdit.h"

#include <QKeyEvent>

namespace {
constexpr int unlimited = 32767; // QLineEdit's own limit
constexpr char16_t backspaceKey = 8;
} // namespace

TQnEdit::TQnEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TQnEdit::Change);
}

void TQnEdit::SetMaxLength(int value) {
    // limit keeps 0 for "no limit", since QLineEdit's own maxLength would report 32767.
    limit = value > 0 ? value : 0;
    setMaxLength(limit > 0 ? limit : unlimited);
}

void TQnEdit::keyPressEvent(QKeyEvent* event) {
    const bool isBackspace = event->key() == Qt::Key_Backspace;
    const bool typesText = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (!onKeyPress || (!isBackspace && !typesText)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar typed = isBackspace ? QChar(backspaceKey) : event->text().at(0);
    QChar key = typed;
    onKeyPress(key);
    if (key.isNull()) {
        event->accept();
    } else if (key != typed) {
        // The replacement does not pass through QLineEdit::keyPressEvent, so read-only has to be
        // checked here.
        if (key.isPrint() && !isReadOnly())
            insert(QString(key));
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}
