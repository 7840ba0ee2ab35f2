#include "platform/toolkit/LongWork.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

int showDelay = 500;
int running = 0; // long works alive, nested ones included
// The label and bar change at most this often: repainting them per step would cost more
// than a fast step itself.
constexpr qint64 kUpdateInterval = 50;

} // namespace

int LongWork::SetShowDelay(int milliseconds) {
    const int previous = showDelay;
    showDelay = milliseconds;
    return previous;
}

QString GroupedCount(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

bool LongWork::Running() {
    return running > 0;
}

LongWork::LongWork(const QString& verb, int total, QWidget* parent)
    : verb(verb), total(total), parent(parent) {
    ++running;
    clock.start();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet = true;
    }
}

LongWork::~LongWork() {
    --running;
    Finish();
    if (cursorSet)
        QApplication::restoreOverrideCursor();
}

void LongWork::Finish() {
    if (dialog) {
        dialog->hide();
        delete dialog.data();
    }
}

bool LongWork::Next(int done) {
    if (cancelled)
        return false;
    if (!dialog && !shownOnce && clock.elapsed() >= showDelay)
        Show();
    if (dialog)
        Update(done);
    // Before the dialog shows, the user's clicks wait: nothing may start a second work
    // beneath this one. Once it shows, its modality keeps them to the dialog.
    QCoreApplication::processEvents(dialog ? QEventLoop::AllEvents
                                           : QEventLoop::ExcludeUserInputEvents);
    if (dialog && dialog->wasCanceled())
        cancelled = true;
    return !cancelled;
}

void LongWork::SetTotal(int steps) {
    if (steps == total)
        return;
    total = steps;
    if (dialog)
        dialog->setMaximum(total);
}

void LongWork::Show() {
    shownOnce = true;
    dialog = new QProgressDialog(parent ? parent->window() : QApplication::activeWindow());
    dialog->setObjectName(QStringLiteral("LongWorkDialog"));
    dialog->setWindowTitle(verb);
    dialog->setCancelButtonText(QStringLiteral("取消"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    dialog->setRange(0, total);
    dialog->show();
    // The arrow with the hourglass: 取消 can be pressed.
    if (cursorSet)
        QApplication::changeOverrideCursor(Qt::BusyCursor);
}

void LongWork::Update(int done) {
    const qint64 now = clock.elapsed();
    if (lastUpdate >= 0 && now - lastUpdate < kUpdateInterval && done != total)
        return;
    lastUpdate = now;
    dialog->setLabelText(verb + QLatin1Char(' ') + GroupedCount(done) + QStringLiteral(" / ") +
                         GroupedCount(total));
    dialog->setValue(done);
}
