#include "hostapp/app/OtherDesksWatch.h"

#include "hostapp/store/Store.h"
#include "platform/toolkit/WindowMessage.h"

#include <QStatusBar>

OtherDesksWatch::OtherDesksWatch(Store& store, QWidget* form, QStatusBar* status, QObject* parent)
    : QObject(parent), store(store), form(form), status(status) {
    timer.setInterval(kIntervalMs);
    connect(&timer, &QTimer::timeout, this, &OtherDesksWatch::Poll);
    timer.start();
}

void OtherDesksWatch::Poll() {
    try {
        for (const int type : store.TypesChangedElsewhere())
            if (!pending.contains(type))
                pending.append(type);
    } catch (const StoreError&) {
        // A lost database shows at the next call the user makes; the watch tries again.
        return;
    }
    bool refreshed = false;
    for (auto type = pending.begin(); type != pending.end();) {
        const std::optional<qintptr> answer =
            SendWindowMessageForResult(form, WM_TAOPERATION, TAOPERATION_OTHERS_CHANGED, *type);
        if (!answer) {
            ++type;
            continue;
        }
        refreshed = refreshed || *answer == 1;
        type = pending.erase(type);
    }
    if (refreshed)
        status->showMessage(QStringLiteral("列表已按其他用户的更改刷新"), 10000);
}
