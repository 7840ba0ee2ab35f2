#include "hostapp/app/Screenshot.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

// Long enough for pending events and the idle-time rules to run.
constexpr int kSettleMs = 500;
// How long a shown, still empty list is given to fill.
constexpr int kListWaitMs = 3000;
constexpr int kPollMs = 50;

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    loop.exec();
}

// A list grid in front that shows no rows yet.
bool ListStillEmpty(const QWidget* window) {
    for (const QAbstractItemView* grid : window->findChildren<QAbstractItemView*>("DBGridEh1"))
        if (grid->isVisible() && grid->model() && grid->model()->rowCount() == 0)
            return true;
    return false;
}

} // namespace

bool SaveWindowPicture(QWidget* window, const QString& file, QString& error) {
    Wait(kSettleMs);
    for (int waited = 0; waited < kListWaitMs && ListStillEmpty(window); waited += kPollMs)
        Wait(kPollMs);
    QCoreApplication::processEvents();
    const QPixmap picture = window->grab();
    if (picture.isNull()) {
        error = QStringLiteral("无法截取主窗口");
        return false;
    }
    if (!picture.save(file, "PNG")) {
        error = QStringLiteral("无法保存截图%1").arg(file);
        return false;
    }
    return true;
}
