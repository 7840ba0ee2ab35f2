#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// Long work done on the window's thread in steps: the wait cursor at once, the window's own
// events (paint, timers) handled between steps, and once the work has run for half a second a
// progress dialog "复核 3,120 / 10,003" with 取消 that blocks the rest of the window. Cancel
// takes effect between steps; the step under way finishes.
class LongWork {
public:
    // `verb` names the work in the dialog ("复核"); `total` the number of steps.
    LongWork(const QString& verb, int total, QWidget* parent = nullptr);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Before step `done` + 1 (0-based count of finished steps): shows the progress, handles
    // pending events; false once the user has cancelled.
    bool Next(int done);
    bool Cancelled() const { return cancelled; }
    // For work whose size is known only once it runs (a list being read).
    void SetTotal(int steps);
    // Whether the dialog was shown: the work lasted long enough to be felt.
    bool Shown() const { return shownOnce; }
    // Closes the dialog before the work reports its outcome; the wait cursor stays until the
    // object goes.
    void Finish();

    // Whether long work is under way: its steps handle the window's events, so work that
    // would start beneath it (a refresh asked for by the host) must wait.
    static bool Running();

    // How long work runs before its dialog appears (500 ms); answers the previous value.
    static int SetShowDelay(int milliseconds);

private:
    void Show();
    void Update(int done);

    QString verb;
    int total;
    QPointer<QWidget> parent;
    QPointer<QProgressDialog> dialog;
    QElapsedTimer clock;
    qint64 lastUpdate = -1;
    bool shownOnce = false;
    bool cancelled = false;
    bool cursorSet = false;
};

// 10003 as "10,003", the way counts read in progress and summaries.
QString GroupedCount(qint64 value);
