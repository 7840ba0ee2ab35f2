/*
 * Wraps numbered messages in one Qt event type. The send functions deliver the event at once and
 * read the receiver's acceptance or answer from it before it goes out of scope, while the post
 * function leaves delivery to the event loop. A null target makes each of them do nothing.
 */
#include "platform/toolkit/WindowMessage.h"

#include <QCoreApplication>

#include <utility>

WindowMessage::WindowMessage(int message, qintptr wParam, qintptr lParam, QVariant data)
    : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam), data(std::move(data)) {
    // A receiver that does not know the message leaves it unhandled.
    setAccepted(false);
}

QEvent::Type WindowMessage::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool SendWindowMessage(QObject* target, int message, qintptr wParam, qintptr lParam) {
    if (!target)
        return false;
    WindowMessage event(message, wParam, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

std::optional<qintptr> SendWindowMessageForResult(QObject* target, int message, qintptr wParam,
                                                  qintptr lParam, const QVariant& data) {
    if (!target)
        return std::nullopt;
    WindowMessage event(message, wParam, lParam, data);
    QCoreApplication::sendEvent(target, &event);
    if (!event.isAccepted())
        return std::nullopt;
    return event.Result();
}

void PostWindowMessage(QObject* target, int message, qintptr wParam, qintptr lParam) {
    // The queue takes ownership and deletes the event after delivery, so it must come from the
    // heap; no answer can be read back.
    if (target)
        QCoreApplication::postEvent(target, new WindowMessage(message, wParam, lParam));
}
