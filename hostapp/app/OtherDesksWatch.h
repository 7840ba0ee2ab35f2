#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QStatusBar;
class QWidget;
class Store;

// Watches the store for other desks' changes while the host is idle and hands them to the
// form (WM_TAOPERATION, TAOPERATION_OTHERS_CHANGED), which refreshes its front list. A
// change the form cannot take now (a dialog of it is open) is handed over again on a later
// tick, so nothing is lost and no dialog is disturbed.
class OtherDesksWatch : public QObject {
public:
    static constexpr int kIntervalMs = 500;

    OtherDesksWatch(Store& store, QWidget* form, QStatusBar* status, QObject* parent);

    // One look: what other desks changed, handed to the form.
    void Poll();

private:
    Store& store;
    QPointer<QWidget> form;
    QStatusBar* status;
    QTimer timer;
    QList<int> pending; // type codes the form has not taken yet
};
