#pragma once

#include "platform/toolkit/Action.h"
#include "platform/toolkit/IdleUpdater.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/toolkit/ImageList.h"

// The commands of one owner widget (a frame, a form), their pictures, and their place in the
// application's order of command lists.
//
// Shortcuts: every action with a shortcut has a window shortcut on the owner widget. Of all
// lists whose owners are shown in the same window, the one nearest the front of the order
// takes each key; the same key of the lists behind it does not fire, even when the front
// list's command is disabled (the key then does nothing). BringToFront moves a list to the
// head of the order, which is how the frame in front takes Enter, Insert, Delete, F5, Ctrl+F.
class ActionList : public QObject {
    Q_OBJECT
public:
    // Child of the owner, so it goes with it. A new list joins the order at its tail.
    explicit ActionList(QWidget* owner, const QString& name = QStringLiteral("ActionList1"));
    ~ActionList() override;

    QWidget* Owner() const { return owner; }

    // Creates an action owned by this list.
    Action* AddAction(const QString& name, const QString& caption, int imageIndex = -1,
                      const QKeySequence& shortCut = QKeySequence());
    const QList<Action*>& Actions() const { return actions; }
    Action* FindAction(const QString& name) const; // by component name, or null

    void SetImages(ImageList* images); // not owned
    ImageList* Images() const { return images; }

    // Runs every action's update rule, in list order.
    void UpdateActions();

    // Moves this list to the head of the application's order.
    void BringToFront();
    // Moves every list owned by the widget to the head, keeping their relative order.
    static void BringToFront(QWidget* owner);
    // The application's order, front first.
    static QList<ActionList*> Order();

private:
    friend class Action;
    void Register(Action* action);
    void Unregister(Action* action);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Decides which list's shortcuts fire, after the order, a key, an owner's window or
    // an owner's visibility changed.
    static void RouteShortcuts();

    QPointer<QWidget> owner;
    QPointer<ImageList> images;
    QList<Action*> actions;
};
