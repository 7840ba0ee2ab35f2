/*
 * Holds the commands of an owner widget and decides which list's shortcut keys fire. All lists
 * share one static registry, front first, which RouteShortcuts walks from the head to enable or
 * disable each key. Moving or destroying a list, removing an action, and showing, hiding or
 * reparenting an owner all lead to a new walk over the whole registry.
 */
#include "platform/toolkit/ActionList.h"

#include "platform/toolkit/ImageList.h"

#include <QEvent>
#include <QHash>
#include <QShortcut>

namespace {
// The application's order of command lists, front first.
QList<ActionList*>& Registry() {
    static QList<ActionList*> lists;
    return lists;
}
} // namespace

ActionList::ActionList(QWidget* owner, const QString& name) : QObject(owner), owner(owner) {
    setObjectName(name);
    Registry().append(this);
    if (owner)
        owner->installEventFilter(this);
    InstallIdleUpdates();
}

ActionList::~ActionList() {
    // Leaving the registry first keeps the RouteShortcuts calls made by the dying actions away
    // from this list.
    Registry().removeOne(this);
    // Actions unregister themselves; delete them while this list is still whole.
    const QList<Action*> own = actions;
    // Walks the copy, because Unregister removes entries from actions during the loop.
    qDeleteAll(own);
    RouteShortcuts();
}

Action* ActionList::AddAction(const QString& name, const QString& caption, int imageIndex,
                              const QKeySequence& shortCut) {
    auto* action = new Action(this, name);
    action->SetCaption(caption);
    action->SetImageIndex(imageIndex);
    action->SetShortCut(shortCut);
    return action;
}

Action* ActionList::FindAction(const QString& name) const {
    for (Action* action : actions)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void ActionList::SetImages(ImageList* value) {
    images = value;
}

void ActionList::UpdateActions() {
    // An update rule may add or delete actions. The copy keeps the loop valid, and its guarded
    // pointers turn null for deleted actions.
    const QList<QPointer<Action>> snapshot(actions.begin(), actions.end());
    for (const QPointer<Action>& action : snapshot)
        if (action)
            action->Update();
}

void ActionList::BringToFront() {
    QList<ActionList*>& lists = Registry();
    lists.removeOne(this);
    lists.prepend(this);
    RouteShortcuts();
}

void ActionList::BringToFront(QWidget* owner) {
    QList<ActionList*>& lists = Registry();
    // With the order A1, B1, A2, C1, bringing owner A to the front gives A1, A2, B1, C1.
    QList<ActionList*> owned;
    for (ActionList* list : lists)
        if (list->owner == owner)
            owned.append(list);
    for (ActionList* list : owned)
        lists.removeOne(list);
    lists = owned + lists;
    RouteShortcuts();
}

QList<ActionList*> ActionList::Order() {
    return Registry();
}

void ActionList::Register(Action* action) {
    actions.append(action);
}

void ActionList::Unregister(Action* action) {
    actions.removeOne(action);
    RouteShortcuts();
}

bool ActionList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            RouteShortcuts();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ActionList::RouteShortcuts() {
    QHash<QWidget*, QList<QKeySequence>> taken; // per window, keys given to a list in front
    for (ActionList* list : Registry()) {
        QWidget* owner = list->owner;
        const bool shown = owner && owner->isVisible();
        // Lists whose owner is gone share the null entry; they count as not shown, so their keys
        // are disabled.
        QList<QKeySequence>& keysOfWindow = taken[owner ? owner->window() : nullptr];
        for (Action* action : list->actions) {
            for (QShortcut* key : action->Shortcuts()) {
                // If two lists in one window use F5, the front one gets it and the other is
                // disabled; a list in another window can still have its own F5. Two enabled
                // shortcuts with the same key would be ambiguous to Qt, and neither would fire
                // normally. Within one list the earlier action wins.
                const bool mine = shown && !keysOfWindow.contains(key->key());
                if (mine)
                    keysOfWindow.append(key->key());
                key->setEnabled(mine);
            }
        }
    }
}
