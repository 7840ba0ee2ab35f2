/*
 * A repeating timer asks the store what other desks changed, gathers the answers in a pending list
 * and sends the whole list to the form as one message. The list is emptied only when the form
 * answers or is replaced.
 */
#include "hostapp/app/OtherDesksWatch.h"

#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/Store.h"

#include <QStatusBar>

OtherDesksWatch::OtherDesksWatch(Store& store, QWidget* form, QStatusBar* status, QObject* parent)
    : QObject(parent), store(store), form(form), status(status) {
    timer.setInterval(kIntervalMs);
    connect(&timer, &QTimer::timeout, this, &OtherDesksWatch::Poll);
    timer.start();
}

void OtherDesksWatch::SetForm(QWidget* value) {
    form = value;
    pending.clear();
}

// The family starts as AnyFamily and is narrowed only for the two names compared here, so another
// name still reaches the form as a change of any family.
TAOthersChange OtherDesksWatch::ChangeOf(const ChangeScope& scope) {
    TAOthersChange change{TAOthersChange::AnyFamily, scope.lb, scope.book, scope.date};
    if (scope.family == QLatin1String(TaFamily().name))
        change.family = TAOthersChange::TAFamily;
    else if (scope.family == QLatin1String(CashFamily().name))
        change.family = TAOthersChange::CashFamily;
    return change;
}

void OtherDesksWatch::Poll() {
    try {
        for (const ChangeScope& scope : store.ChangesElsewhere())
            if (const TAOthersChange change = ChangeOf(scope); !pending.contains(change))
                pending.append(change);
    } catch (const StoreError&) {
        // A lost database shows at the next call the user makes; the watch tries again.
        return;
    }
    if (pending.isEmpty())
        return;
    const std::optional<qintptr> answer = SendWindowMessageForResult(
        form, WM_TAOPERATION, TAOPERATION_OTHERS_CHANGED, 0, QVariant::fromValue(pending));
    // No answer means the form did not take the list, so it stays for the next tick.
    if (!answer)
        return;
    pending.clear();
    if (*answer == 1)
        status->showMessage(QStringLiteral("列表已按其他用户的更改刷新"), 10000);
}
