#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QShortcut>
#include <QString>

#include <functional>

class ActionList;

// A command: caption, picture (index into its list's images), shortcut, hint, visible and
// enabled state, a run handler and an update rule that the toolkit runs while it is idle.
//
// Without a run handler the command reads as disabled whatever its enabled flag says, so a
// command whose handler was taken away stays disabled until it gets one again.
class Action : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption NOTIFY Changed)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint NOTIFY Changed)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex NOTIFY Changed)
    Q_PROPERTY(QKeySequence ShortCut READ ShortCut WRITE SetShortCut NOTIFY Changed)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible NOTIFY Changed)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled NOTIFY Changed)
public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<void(Action&)>;

    // The action belongs to its list (QObject child) and is listed there in creation order.
    Action(ActionList* list, const QString& name);
    ~Action() override;

    ActionList* List() const { return list; }

    QString Caption() const { return caption; }
    void SetCaption(const QString& value);
    QString Hint() const { return hint; }
    void SetHint(const QString& value);
    int ImageIndex() const { return imageIndex; }
    void SetImageIndex(int value);
    QKeySequence ShortCut() const { return shortCut; }
    void SetShortCut(const QKeySequence& value);
    bool Visible() const { return visible; }
    void SetVisible(bool value);
    // The enabled flag and the presence of a run handler.
    bool Enabled() const { return enabled && static_cast<bool>(onExecute); }
    void SetEnabled(bool value);

    void SetOnExecute(Handler handler);
    bool HasOnExecute() const { return static_cast<bool>(onExecute); }
    void SetOnUpdate(UpdateRule rule);
    bool HasOnUpdate() const { return static_cast<bool>(onUpdate); }

    // Runs the update rule (if any).
    void Update();
    // Brings the state up to date, then runs the handler when the action is enabled.
    // Returns whether it ran.
    bool Execute();

    // The shortcut's key objects; ActionList decides which of them may fire.
    QList<QShortcut*> Shortcuts() const;

signals:
    // Caption, hint, image, shortcut, visible or enabled state changed.
    void Changed();

private:
    void SetState(bool& field, bool value);
    void RebuildShortcuts();
    void DeleteShortcuts();

    ActionList* list;
    QString caption;
    QString hint;
    int imageIndex = -1;
    QKeySequence shortCut;
    bool visible = true;
    bool enabled = true;
    Handler onExecute;
    UpdateRule onUpdate;
    QList<QPointer<QShortcut>> keys;
};

// Hints as "short|long": the short part goes to tool tips, the long one to status texts.
QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);
