#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Qt's own entry for a key press that first tries the window's shortcuts, as a key from the
// window system does (QTest uses the same for widgets).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

// Presses and releases a key on the focus widget of the target's window (or the target).
inline void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* receiver = target->window()->focusWidget();
    if (!receiver)
        receiver = target;
    if (qt_sendShortcutOverrideEvent(receiver, 0, key, modifiers, QString(), false, 1))
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(receiver, &release);
}

// Types text into the focus widget of the target's window, one key per character.
inline void TypeText(QWidget* target, const QString& text) {
    QWidget* receiver = target->window()->focusWidget();
    if (!receiver)
        receiver = target;
    for (QChar ch : text) {
        const int key = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(receiver, &release);
    }
}

// Shows a window and makes it the active one, so that its shortcuts can fire.
inline bool ShowActive(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    return QApplication::activeWindow() == window;
}
