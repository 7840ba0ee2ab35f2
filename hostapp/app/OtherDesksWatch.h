#pragma once

#include "platform/toolkit/WindowMessage.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QStatusBar;
class QWidget;
class Store;
struct ChangeScope;

// Watches the store for other desks' changes while the host is idle and hands them to the
// form (WM_TAOPERATION, TAOPERATION_OTHERS_CHANGED), which refreshes its front list when they
// concern it. Changes the form cannot take now (a dialog of it is open) are handed over again
// on a later tick, so nothing is lost and no dialog is disturbed.
class OtherDesksWatch : public QObject {
public:
    static constexpr int kIntervalMs = 500;

    OtherDesksWatch(Store& store, QWidget* form, QStatusBar* status, QObject* parent);

    // The form opened after the last one was closed; what it shows is read fresh, so the
    // changes kept for the old one go.
    void SetForm(QWidget* value);
    // One look: what other desks changed, handed to the form.
    void Poll();
    // A change as the store names it, as the form is told it.
    static TAOthersChange ChangeOf(const ChangeScope& scope);

private:
    Store& store;
    QPointer<QWidget> form;
    QStatusBar* status;
    QTimer timer;
    TAOthersChanges pending; // changes the form has not taken yet
};
