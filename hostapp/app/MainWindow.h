#pragma once

#include "hostapp/app/RIviruModule.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class BookSelector;
class OtherDesksWatch;
class QAction;
class QCloseEvent;
class QDockWidget;
class QLabel;
class QMdiArea;
class Store;
class TaHostServices;

// A new form from the loaded module, or none (the module said why).
using FormFactory = std::function<std::optional<ModuleForm>()>;

// The host's main window: the module's form as the maximized MDI child, its navigation
// panel docked on the left, the current-account-book selector in the toolbar and the
// user, book and business date in the status bar. Closing the form leaves the host running;
// 文件 ▸ TA业务操作 opens a new one. Quitting asks first; the window's size and position
// are kept in the host's settings file and restored at the next start.
class MainWindow : public QMainWindow {
public:
    // Takes the form over: docks its panel, builds its tree and shows it.
    MainWindow(Store& store, TaHostServices& host, const ModuleForm& module,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget* Form() const { return form; }
    // Where 文件 ▸ TA业务操作 takes its form from; without one the command stays off.
    void SetFormFactory(FormFactory factory);
    // 文件 ▸ TA业务操作: shows a new form unless one is open.
    void OpenForm();
    // Hands over to another logged-in user (maker to checker): the form stays, the books,
    // the current book and the status follow the new user.
    void SwitchUser(int userId);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void ShowForm(const ModuleForm& module);
    void FormClosed();
    void RestoreWindowGeometry();
    void SaveWindowGeometry();
    void ReloadBooks(int keep);
    void BookChosen();
    void UpdateStatus();
    void AskSwitchUser();

    Store& store;
    TaHostServices& host;
    QPointer<QWidget> form;
    OtherDesksWatch* watch = nullptr;
    QMdiArea* mdiArea = nullptr;
    QDockWidget* dockNavigator = nullptr;
    BookSelector* cbCurrentBook = nullptr;
    QAction* actSysParams = nullptr;
    QAction* actOpenForm = nullptr;
    FormFactory formFactory;
    QLabel* lblUser = nullptr;
    QLabel* lblBook = nullptr;
    QLabel* lblDate = nullptr;
};
