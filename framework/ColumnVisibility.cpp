/*
 * Offers a grid's columns as tickable items in a submenu of its popup menu. SetEnabled hooks the
 * menu's opening, and MenuOpening then brings the items up to date each time, so ticks and
 * positions follow the grid as it is at that moment. A click goes through ToggleColumn, which
 * looks the column up again by position.
 */
#include "framework/ColumnVisibility.h"

#include "platform/toolkit/DataGrid.h"

namespace {
const QString showCaption = QStringLiteral("显示");

// Null when the item comes first or is not in the menu.
QAction* ItemBefore(QMenu* menu, QAction* item) {
    const QList<QAction*> items = menu->actions();
    const qsizetype at = items.indexOf(item);
    return at > 0 ? items[at - 1] : nullptr;
}
} // namespace

TColumnVisibility::TColumnVisibility(DataGrid* grid, PopupMenu* menu, QObject* parent)
    : QObject(parent), grid(grid), menu(menu) {}

void TColumnVisibility::SetEnabled(bool on) {
    if (on == enabled)
        return;
    enabled = on;
    if (!menu)
        return;
    // Switching off leaves the handler installed. The owner check keeps a later switch-on from
    // saving our own handler as savedHandler, which would make MenuOpening call itself without
    // end.
    if (on && menu->OnPopupOwner() != this) {
        savedHandler = menu->OnPopup();
        menu->SetOnPopup([this] { MenuOpening(); }, this);
    }
    if (!on)
        HideSubmenu();
}

void TColumnVisibility::MenuOpening() {
    if (savedHandler) {
        // The copy stays alive even if savedHandler is reassigned while it runs. The state is
        // tested only afterwards, since the handler may switch this off or delete the menu or
        // grid.
        const PopupMenu::Handler handler = savedHandler;
        handler();
    }
    if (!enabled || !menu || !grid)
        return;
    QAction* show = ShowItem(true);
    show->setVisible(true);
    ShowSeparatorBefore(show);
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        const DataGridColumn* column = grid->Column(c);
        QAction* item = menu->FindPath(showCaption + u'|' + column->Title(), true);
        // Stored anew at each opening, because a moved column has another position than last time.
        item->setData(c);
        item->setCheckable(true);
        item->setChecked(column->Visible());
        // An item found again still has its connection from the last opening; with two of them one
        // click would toggle the column twice.
        disconnect(item, &QAction::triggered, this, nullptr);
        connect(item, &QAction::triggered, this,
                [this, item] { ToggleColumn(item->data().toInt()); });
    }
    PlaceRestoreDefault(show);
}

void TColumnVisibility::SetOnRestoreDefault(std::function<void()> handler) {
    onRestoreDefault = std::move(handler);
}

void TColumnVisibility::PlaceRestoreDefault(QAction* show) {
    QMenu* submenu = show->menu();
    if (!submenu)
        return;
    // Deleting the actions clears their QPointers, so a handler set later gets new ones.
    if (!onRestoreDefault) {
        delete restoreSeparator;
        delete restoreDefault;
        return;
    }
    if (!restoreDefault) {
        restoreSeparator = new QAction(submenu);
        restoreSeparator->setSeparator(true);
        restoreDefault = new QAction(RestoreDefaultCaption, submenu);
        restoreDefault->setObjectName(QStringLiteral("NacDefaultLayout"));
        connect(restoreDefault, &QAction::triggered, this, [this] {
            if (onRestoreDefault)
                onRestoreDefault();
        });
    }
    // Items of columns added since the last opening went to the end: it stays last.
    for (QAction* item : {restoreSeparator.data(), restoreDefault.data()}) {
        submenu->removeAction(item);
        submenu->addAction(item);
    }
}

QAction* TColumnVisibility::ShowItem(bool add) const {
    return PopupMenu::FindMenuPath(menu, showCaption, add);
}

// A separator already standing before the item is shown again and reused, so repeated openings do
// not pile up separators.
void TColumnVisibility::ShowSeparatorBefore(QAction* item) const {
    QAction* before = ItemBefore(menu, item);
    if (!before)
        return;
    if (before->isSeparator()) {
        before->setVisible(true);
        return;
    }
    QAction* separator = new QAction(menu);
    separator->setSeparator(true);
    menu->insertAction(item, separator);
}

// Looks the item up without creating it, so switching off adds nothing to the menu. The separator
// goes too, or it would stand there with nothing below it.
void TColumnVisibility::HideSubmenu() const {
    QAction* show = ShowItem(false);
    if (!show)
        return;
    show->setVisible(false);
    if (QAction* before = ItemBefore(menu, show); before && before->isSeparator())
        before->setVisible(false);
}

void TColumnVisibility::ToggleColumn(int position) const {
    DataGridColumn* column = grid ? grid->Column(position) : nullptr;
    if (!column)
        return;
    // Showing needs no condition; hiding goes ahead only once another visible column has been
    // found.
    if (!column->Visible()) {
        column->SetVisible(true);
        return;
    }
    for (int c = 0; c < grid->ColumnCount(); ++c)
        if (c != position && grid->Column(c)->Visible()) {
            column->SetVisible(false);
            return;
        }
}
