#pragma once

#include "hostapp/app/RIviruModule.h"

#include <QMainWindow>
#include <QPointer>

class BookSelector;
class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class Store;
class TaHostServices;

// The host's main window: the module's form as the maximized MDI child, its navigation
// panel docked on the left, the current-account-book selector in the toolbar and the
// user, book and business date in the status bar.
class MainWindow : public QMainWindow {
public:
    // Takes the form over: docks its panel, builds its tree and shows it.
    MainWindow(Store& store, TaHostServices& host, const ModuleForm& module,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget* Form() const { return form; }
    // Hands over to another logged-in user (maker to checker): the form stays, the books,
    // the current book and the status follow the new user.
    void SwitchUser(int userId);

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void ShowForm(const ModuleForm& module);
    void ReloadBooks(int keep);
    void BookChosen();
    void UpdateStatus();
    void AskSwitchUser();

    Store& store;
    TaHostServices& host;
    QPointer<QWidget> form;
    QMdiArea* mdiArea = nullptr;
    QDockWidget* dockNavigator = nullptr;
    BookSelector* cbCurrentBook = nullptr;
    QAction* actSysParams = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblBook = nullptr;
    QLabel* lblDate = nullptr;
};
