/*
 * Blocks the user's input at the event handlers while read-only; the setters bypass these and go
 * straight to setCurrentIndex. Index changes from both sides meet in currentIndexChanged, which
 * calls the virtual ChoiceChanged, so a subclass can decide whether Change is raised.
 */
#include "platform/toolkit/TComboBox.h"

#include <QKeyEvent>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { ChoiceChanged(); });
}

QStringList TComboBox::Items() const {
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TComboBox::SetItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void TComboBox::SetText(const QString& text) {
    // findText answers -1 when nothing matches, which clears the choice.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TComboBox::showPopup() {
    if (!readOnly)
        QComboBox::showPopup();
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    // Tab and the dialog's keys go on to the parent; nothing changes the choice.
    if (readOnly) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBox::wheelEvent(QWheelEvent* event) {
    if (readOnly) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TComboBox::mousePressEvent(QMouseEvent* event) {
    if (readOnly) {
        // Read-only still takes the focus on a click; only the opening of the list is left out.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}
