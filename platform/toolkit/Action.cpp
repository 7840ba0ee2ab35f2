/*
 * Keeps a command's state, announces changes and runs its handler on a call or a key press.
 * Property setters emit Changed only when the value differs. Execute runs the update rule before
 * it tests the enabled state, so the rule can still switch the command off. A new shortcut
 * replaces the key objects on the widget that owns the list.
 */
#include "platform/toolkit/Action.h"

#include "platform/toolkit/ActionList.h"

Action::Action(ActionList* list, const QString& name) : QObject(list), list(list) {
    setObjectName(name);
    list->Register(this);
}

Action::~Action() {
    // The keys are children of the owner widget, not of the action, and would otherwise outlive
    // it.
    DeleteShortcuts();
    list->Unregister(this);
}

void Action::SetCaption(const QString& value) {
    if (caption == value)
        return;
    caption = value;
    emit Changed();
}

void Action::SetHint(const QString& value) {
    if (hint == value)
        return;
    hint = value;
    emit Changed();
}

void Action::SetImageIndex(int value) {
    if (imageIndex == value)
        return;
    imageIndex = value;
    emit Changed();
}

void Action::SetShortCut(const QKeySequence& value) {
    if (shortCut == value)
        return;
    shortCut = value;
    RebuildShortcuts();
    emit Changed();
}

void Action::SetVisible(bool value) {
    SetState(visible, value);
}

void Action::SetEnabled(bool value) {
    SetState(enabled, value);
}

void Action::SetState(bool& field, bool value) {
    if (field == value)
        return;
    field = value;
    emit Changed();
}

void Action::SetOnExecute(Handler handler) {
    const bool wasEnabled = Enabled();
    onExecute = std::move(handler);
    // Swapping one handler for another emits nothing; only a change of the resulting enabled state
    // does.
    if (Enabled() != wasEnabled)
        emit Changed();
}

void Action::SetOnUpdate(UpdateRule rule) {
    onUpdate = std::move(rule);
}

void Action::Update() {
    if (onUpdate)
        onUpdate(*this);
}

bool Action::Execute() {
    Update();
    if (!Enabled())
        return false;
    // The handler may replace itself or destroy the action's owner: run a copy.
    const Handler handler = onExecute;
    handler();
    return true;
}

QList<QShortcut*> Action::Shortcuts() const {
    QList<QShortcut*> live;
    for (const QPointer<QShortcut>& key : keys)
        if (key)
            live.append(key);
    return live;
}

void Action::DeleteShortcuts() {
    // A key already destroyed along with its widget reads as null here, and deleting null does
    // nothing.
    for (const QPointer<QShortcut>& key : keys)
        delete key.data();
    keys.clear();
}

void Action::RebuildShortcuts() {
    DeleteShortcuts();
    QWidget* owner = list->Owner();
    if (owner && !shortCut.isEmpty()) {
        QList<QKeySequence> sequences{shortCut};
        // Enter on the keypad is the same key as Return.
        if (shortCut == QKeySequence(Qt::Key_Return))
            sequences.append(QKeySequence(Qt::Key_Enter));
        for (const QKeySequence& sequence : sequences) {
            auto* key = new QShortcut(sequence, owner);
            key->setContext(Qt::WindowShortcut);
            key->setAutoRepeat(false);
            connect(key, &QShortcut::activated, this, [this] { Execute(); });
            keys.append(key);
        }
    }
    // Runs even when no key was made, because the old ones are gone.
    ActionList::RouteShortcuts();
}

QString ShortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // "Save|Save the file" gives "Save" here and "Save the file" in LongHint; without a bar both
    // return the whole hint.
    return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
