#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;

// The host notifies its child forms with numbered window messages, each with two parameters.
// In Qt a window message is one custom event type; its number and parameters travel with it.
constexpr int WM_USER = 0x400;
// The host's notification to the TA operations form (0x63A).
constexpr int WM_TAOPERATION = WM_USER + 570;
// First parameter of WM_TAOPERATION: follow the host's current account book.
constexpr qintptr TAOPERATION_FOLLOW_BOOK = 9999;

class WindowMessage : public QEvent {
public:
    WindowMessage(int message, qintptr wParam, qintptr lParam);

    // The event type of every window message, registered once per process.
    static QEvent::Type EventType();

    int Message() const { return message; }
    qintptr WParam() const { return wParam; }
    qintptr LParam() const { return lParam; }

private:
    int message;
    qintptr wParam;
    qintptr lParam;
};

// Delivers the message at once; true when the receiver handled it.
bool SendWindowMessage(QObject* target, int message, qintptr wParam, qintptr lParam);
// Queues the message for the event loop.
void PostWindowMessage(QObject* target, int message, qintptr wParam, qintptr lParam);
