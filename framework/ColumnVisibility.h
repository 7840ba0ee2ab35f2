#pragma once

#include "platform/toolkit/PopupMenu.h"

#include <QObject>
#include <QPointer>

class DataGrid;

// The "显示" submenu of a grid's popup menu: one ticked item per visible column; clicking an
// item shows or hides its column, but never hides the last visible one. Switching it on
// takes over the menu's opening handler once and keeps running the one it found first.
class TColumnVisibility : public QObject {
    Q_OBJECT
public:
    TColumnVisibility(DataGrid* grid, PopupMenu* menu, QObject* parent);

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);

    // What the menu's opening runs: the saved handler, then the submenu while switched on.
    void MenuOpening();

private:
    QAction* ShowItem(bool add) const;
    void ShowSeparatorBefore(QAction* item) const;
    void HideSubmenu() const;
    void ToggleColumn(int position) const;

    QPointer<DataGrid> grid;
    QPointer<PopupMenu> menu;
    PopupMenu::Handler savedHandler;
    bool enabled = false;
};
