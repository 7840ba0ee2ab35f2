#pragma once

#include <QMap>
#include <QMenu>
#include <QPointer>

#include <functional>

class QActionGroup;

// A popup menu whose items carry component names (objectName), with a default item shown in
// bold, named separators, radio groups and an opening handler.
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    explicit PopupMenu(QWidget* parent = nullptr,
                       const QString& name = QStringLiteral("PopupMenu1"));

    QAction* AddItem(const QString& name, const QString& caption = QString());
    QAction* AddSeparator(const QString& name);
    // A checkable item that ticks itself when chosen and unticks the others of its group.
    QAction* AddRadioItem(const QString& name, const QString& caption, int groupIndex);
    // The item with that component name, at any depth, or null.
    QAction* Item(const QString& name) const;

    // One default item at a time; null clears it.
    void SetDefaultItem(QAction* item) { setDefaultAction(item); }
    QAction* DefaultItem() const { return defaultAction(); }

    // Runs each time the menu opens, before it shows. The owner tells who installed it, so a
    // handler can be wrapped once and not again.
    void SetOnPopup(Handler handler, const QObject* owner = nullptr);
    Handler OnPopup() const { return onPopup; }
    const QObject* OnPopupOwner() const { return onPopupOwner; }

    // See FindMenuPath.
    QAction* FindPath(const QString& path, bool add) { return FindMenuPath(this, path, add); }

    // Menu paths: captions separated by "|" name nested items, outermost first. Each level
    // is found by caption without regard to letter case and accelerator marks ("&"); when
    // adding is asked a missing level is added at the end of its menu, and an item on the way
    // gets a submenu. Answers the last item, or null when it is missing (or the path empty).
    static QAction* FindMenuPath(QMenu* menu, const QString& path, bool add);
    // A caption as matched by paths: without accelerator marks ("&&" stands for "&") and
    // without the shortcut text after a tab.
    static QString PlainCaption(const QString& text);

private:
    Handler onPopup;
    QPointer<const QObject> onPopupOwner;
    QMap<int, QActionGroup*> groups;
};
