#include "platform/toolkit/IdleUpdater.h"

#include "platform/toolkit/ActionList.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace {
struct IdleState {
    QPointer<QAbstractEventDispatcher> hooked;
    QPointer<QTimer> retry; // wakes the loop for a pass that was skipped
    QElapsedTimer sinceLastPass;
    bool running = false;
};

IdleState& State() {
    static IdleState state;
    return state;
}

void OnAboutToBlock() {
    IdleState& state = State();
    if (state.running)
        return;
    if (!state.sinceLastPass.isValid() || state.sinceLastPass.elapsed() >= IdleInterval) {
        RunIdleUpdates();
    } else if (state.retry && !state.retry->isActive()) {
        state.retry->start(IdleInterval - static_cast<int>(state.sinceLastPass.elapsed()));
    }
}
} // namespace

void RunIdleUpdates() {
    IdleState& state = State();
    if (state.running)
        return; // a rule that spins an event loop must not start a second pass
    state.running = true;
    state.sinceLastPass.restart();
    const QList<ActionList*> order = ActionList::Order();
    const QList<QPointer<ActionList>> lists(order.begin(), order.end());
    for (const QPointer<ActionList>& list : lists)
        if (list)
            list->UpdateActions();
    state.running = false;
}

void InstallIdleUpdates() {
    IdleState& state = State();
    QAbstractEventDispatcher* dispatcher =
        QCoreApplication::instance() ? QAbstractEventDispatcher::instance() : nullptr;
    if (!dispatcher || state.hooked == dispatcher)
        return;
    state.hooked = dispatcher;
    state.retry = new QTimer(dispatcher);
    // The timer only wakes the loop; the pass runs when the loop is about to wait again.
    state.retry->setSingleShot(true);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     &OnAboutToBlock);
}
