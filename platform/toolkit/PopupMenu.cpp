/*
 * Builds menus whose items are found in two ways: by object name through findChild, or by a path
 * of captions matched level by level. FindMenuPath walks the submenus and compares captions after
 * PlainCaption has reduced both sides. The opening handler hangs on aboutToShow, so it can still
 * change the items before the menu appears.
 */
#include "platform/toolkit/PopupMenu.h"

#include <QActionGroup>

PopupMenu::PopupMenu(QWidget* parent, const QString& name) : QMenu(parent) {
    setObjectName(name);
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (onPopup) {
            // Runs a copy, so a handler that calls SetOnPopup does not destroy itself while it is
            // running.
            const Handler handler = onPopup;
            handler();
        }
    });
}

QAction* PopupMenu::AddItem(const QString& name, const QString& caption) {
    QAction* item = addAction(caption);
    item->setObjectName(name);
    return item;
}

QAction* PopupMenu::AddSeparator(const QString& name) {
    QAction* item = addSeparator();
    item->setObjectName(name);
    return item;
}

QAction* PopupMenu::AddRadioItem(const QString& name, const QString& caption, int groupIndex) {
    // A reference into the map: an unknown index inserts a null entry, and the group created below
    // is stored through it for the next item.
    QActionGroup*& group = groups[groupIndex];
    if (!group) {
        group = new QActionGroup(this);
        group->setExclusive(true);
    }
    QAction* item = AddItem(name, caption);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

QAction* PopupMenu::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

void PopupMenu::SetOnPopup(Handler handler, const QObject* owner) {
    onPopup = std::move(handler);
    onPopupOwner = owner;
}

// Example: "&Save && Close\tCtrl+S" loses the tab part, then the single "&", and keeps one "&" of
// the pair, giving "Save & Close".
QString PopupMenu::PlainCaption(const QString& text) {
    const QString caption = text.section(QLatin1Char('\t'), 0, 0);
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                plain += caption.at(++i);
            continue;
        }
        plain += caption.at(i);
    }
    return plain;
}

namespace {
QAction* FindCaption(QMenu* menu, const QString& caption) {
    const QString wanted = PopupMenu::PlainCaption(caption);
    for (QAction* item : menu->actions())
        if (!item->isSeparator() &&
            PopupMenu::PlainCaption(item->text()).compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}
} // namespace

QAction* PopupMenu::FindMenuPath(QMenu* menu, const QString& path, bool add) {
    if (!menu || path.isEmpty())
        return nullptr;
    const QStringList captions = path.split(QLatin1Char('|'));
    QAction* item = nullptr;
    for (qsizetype level = 0; level < captions.size(); ++level) {
        if (level > 0) {
            QMenu* sub = item->menu();
            if (!sub) {
                if (!add)
                    return nullptr;
                // setMenu does not take ownership, so the enclosing menu is made the parent and
                // deletes the submenu.
                sub = new QMenu(item->text(), menu);
                item->setMenu(sub);
            }
            menu = sub;
        }
        item = FindCaption(menu, captions.at(level));
        if (!item) {
            if (!add)
                return nullptr;
            item = menu->addAction(captions.at(level));
        }
    }
    return item;
}
