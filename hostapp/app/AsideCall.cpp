#include "hostapp/app/AsideCall.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include <chrono>
#include <future>

namespace {

int dialogDelay = 500;
// A call this short is waited for without handling anything, as any other call.
constexpr std::chrono::milliseconds kQuiet(20);
// The longest the window's events wait while the call runs.
constexpr std::chrono::milliseconds kSlice(20);

QProgressDialog* ShowBusy() {
    auto* dialog = new QProgressDialog(QApplication::activeWindow());
    dialog->setObjectName(QStringLiteral("BusyDialog"));
    dialog->setWindowTitle(QStringLiteral("查询"));
    dialog->setLabelText(QStringLiteral("正在查询，请稍候…"));
    dialog->setCancelButtonText(QStringLiteral("取消"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    dialog->setRange(0, 0); // how far a query is, nobody knows: a busy bar
    dialog->show();
    return dialog;
}

bool Ready(const std::future<void>& done, std::chrono::milliseconds wait) {
    return done.wait_for(wait) == std::future_status::ready;
}

} // namespace

int SetAsideDialogDelay(int milliseconds) {
    const int previous = dialogDelay;
    dialogDelay = milliseconds;
    return previous;
}

bool RunAside(const std::function<void()>& work, const std::function<void()>& stop) {
    std::future<void> done = std::async(std::launch::async, work);
    if (Ready(done, kQuiet)) {
        done.get();
        return true;
    }
    QElapsedTimer clock;
    clock.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<QProgressDialog> dialog;
    bool cancelled = false;
    while (!Ready(done, kSlice)) {
        if (!dialog && clock.elapsed() >= dialogDelay) {
            dialog = ShowBusy();
            QApplication::changeOverrideCursor(Qt::BusyCursor);
        }
        // Once cancelled the dialog is gone and with it its hold on the input.
        const bool held = dialog && !cancelled;
        QCoreApplication::processEvents(held ? QEventLoop::AllEvents
                                             : QEventLoop::ExcludeUserInputEvents);
        if (held && dialog->wasCanceled()) {
            cancelled = true;
            stop();
        }
    }
    delete dialog.data();
    QApplication::restoreOverrideCursor();
    done.get();
    return !cancelled;
}
