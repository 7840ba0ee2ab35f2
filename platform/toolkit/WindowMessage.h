#pragma once

#include <QEvent>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

class QObject;

// The host notifies its child forms with numbered window messages, each with two parameters.
// In Qt a window message is one custom event type; its number and parameters travel with it.
constexpr int WM_USER = 0x400;
// The host's notification to the TA operations form (0x63A).
constexpr int WM_TAOPERATION = WM_USER + 570;
// First parameter of WM_TAOPERATION: follow the host's current account book.
constexpr qintptr TAOPERATION_FOLLOW_BOOK = 9999;
// First parameter of WM_TAOPERATION: other users changed records; the message's data is a
// TAOthersChanges that says which. The form refreshes its
// front list once when that list may show any of them, keeping the current row and the
// selection as F5 does, and answers 1 when it refreshed, 0 when its list was not concerned.
// While one of its dialogs is open the form leaves the message unhandled: the host sends it
// again later.
constexpr qintptr TAOPERATION_OTHERS_CHANGED = 9998;

// One change by another user: records of a family and type code (the type codes are
// numbered per family), in an account book, with a confirmation date (YYYYMMDD). Zero and
// empty stand for not known: a list refreshes for them.
struct TAOthersChange {
    enum Family { AnyFamily = 0, TAFamily = 1, CashFamily = 2 };
    int family = AnyFamily;
    int recordType = 0;
    int book = 0;
    QString date;

    bool operator==(const TAOthersChange&) const = default;
};
using TAOthersChanges = QList<TAOthersChange>;
Q_DECLARE_METATYPE(TAOthersChanges)

class WindowMessage : public QEvent {
public:
    // `data` is what a message carries beyond its two numbers (as a pointer would in lParam).
    WindowMessage(int message, qintptr wParam, qintptr lParam, QVariant data = QVariant());

    // The event type of every window message, registered once per process.
    static QEvent::Type EventType();

    int Message() const { return message; }
    qintptr WParam() const { return wParam; }
    qintptr LParam() const { return lParam; }
    const QVariant& Data() const { return data; }
    // The receiver's answer, as a window procedure returns one; 0 unless it sets one.
    qintptr Result() const { return result; }
    void SetResult(qintptr value) { result = value; }

private:
    int message;
    qintptr wParam;
    qintptr lParam;
    QVariant data;
    qintptr result = 0;
};

// Delivers the message at once; true when the receiver handled it.
bool SendWindowMessage(QObject* target, int message, qintptr wParam, qintptr lParam);
// Delivers the message at once; the receiver's answer, or nothing when it left it unhandled.
std::optional<qintptr> SendWindowMessageForResult(QObject* target, int message, qintptr wParam,
                                                  qintptr lParam,
                                                  const QVariant& data = QVariant());
// Queues the message for the event loop.
void PostWindowMessage(QObject* target, int message, qintptr wParam, qintptr lParam);
