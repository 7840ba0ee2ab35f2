#pragma once

#include "platform/toolkit/PopupMenu.h"

#include <QObject>
#include <QPointer>

#include <functional>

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

    // With a handler, the submenu ends with a separator and "恢复默认列布局", which runs it.
    void SetOnRestoreDefault(std::function<void()> handler);
    static inline const QString RestoreDefaultCaption = QStringLiteral("恢复默认列布局");

private:
    void PlaceRestoreDefault(QAction* show);
    QAction* ShowItem(bool add) const;
    void ShowSeparatorBefore(QAction* item) const;
    void HideSubmenu() const;
    void ToggleColumn(int position) const;

    QPointer<DataGrid> grid;
    QPointer<PopupMenu> menu;
    PopupMenu::Handler savedHandler;
    std::function<void()> onRestoreDefault;
    QPointer<QAction> restoreSeparator;
    QPointer<QAction> restoreDefault;
    bool enabled = false;
};
