#include "hostapp/app/Screenshot.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

// Long enough for the first list to arrive and the idle-time rules to run.
constexpr int kSettleMs = 500;

} // namespace

bool SaveWindowPicture(QWidget* window, const QString& file, QString& error) {
    QEventLoop settle;
    QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
    settle.exec();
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
