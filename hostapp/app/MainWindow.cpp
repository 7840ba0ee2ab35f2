/*
 * Builds the main window around the module's form: the form sits in the MDI area, its navigator
 * panel in a dock, and the host adds menus, a book selector and a status bar. A change of user or
 * book goes to the host services first, then as a message to the form, then into the status bar.
 * The form can be closed while the window stays; FormClosed then enables the menu entry, and
 * OpenForm gets a new form from the factory. The window's geometry is kept in the host's INI file
 * between runs.
 */
#include "hostapp/app/MainWindow.h"

#include "hostapp/app/BookSelector.h"
#include "hostapp/app/LoginDialog.h"
#include "hostapp/app/OtherDesksWatch.h"
#include "hostapp/app/SysParamsDialog.h"
#include "hostapp/app/TaHostServices.h"
#include "mainform/INavigatorForm.h"
#include "platform/hostlib/IniFile.h"
#include "platform/toolkit/ValueText.h"
#include "platform/toolkit/WindowMessage.h"

#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The module's business date: the database date moved by "AccountDateStep" of the
// settings file beside the executable.
QDate BusinessDay(TaHostServices& host) {
    const QFileInfo executable(host.ExecutablePath());
    // The settings file shares the executable's base name: "tahost" and "tahost.exe" both lead to
    // "tahost.ini" in the same folder.
    const QString settings =
        executable.dir().filePath(executable.completeBaseName() + QStringLiteral(".ini"));
    int step = 0;
    ReadIniValue(settings, QStringLiteral("SysInfo"), QStringLiteral("AccountDateStep"), step);
    // Dates count in days with the time as the fraction. A database date of 45000.75 and a step of
    // 1 give 45001.75, and Trunc leaves day 45001.
    return OleToDate(Trunc(host.DatabaseDate() + step));
}

const QString windowSection = QStringLiteral("MainWindow");
const QString geometryKey = QStringLiteral("Geometry");

QLabel* StatusLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

MainWindow::MainWindow(Store& store, TaHostServices& host, const ModuleForm& module,
                       QWidget* parent)
    : QMainWindow(parent), store(store), host(host) {
    setObjectName(QStringLiteral("TaHostMainWindow"));
    setWindowTitle(QStringLiteral("TA业务操作 - tahost"));
    RestoreWindowGeometry();
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);
    host.SetMdiArea(mdiArea);
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    // Needs the selector from CreateToolBar. The menus and the status bar exist by now too,
    // because a change in the selector leads to BookChosen and UpdateStatus, which use their
    // action and labels.
    ReloadBooks(host.CurrentBook());
    ShowForm(module);
    UpdateStatus();
    // Comes after ShowForm, which sets the form that is passed on here.
    watch = new OtherDesksWatch(store, form, statusBar(), this);
}

MainWindow::~MainWindow() {
    // The form goes first, while the dock that holds its panel still exists.
    if (form) {
        // Without this, deleting the form would call FormClosed on a window that is being
        // destroyed. The form's parent is its MDI sub-window, so deleting that takes the form
        // along.
        disconnect(form, nullptr, this, nullptr);
        delete form->parentWidget();
    }
    // The host services outlive the window and must not keep a pointer to its MDI area.
    host.SetMdiArea(nullptr);
}

void MainWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    actOpenForm = file->addAction(QStringLiteral("TA业务操作"));
    actOpenForm->setObjectName(QStringLiteral("actOpenForm"));
    actOpenForm->setEnabled(false);
    connect(actOpenForm, &QAction::triggered, this, [this] { OpenForm(); });
    file->addSeparator();
    QAction* actSwitchUser = file->addAction(QStringLiteral("登录为其他用户…"));
    actSwitchUser->setObjectName(QStringLiteral("actSwitchUser"));
    connect(actSwitchUser, &QAction::triggered, this, [this] { AskSwitchUser(); });
    actSysParams = file->addAction(QStringLiteral("系统参数…"));
    actSysParams->setObjectName(QStringLiteral("actSysParams"));
    connect(actSysParams, &QAction::triggered, this,
            [this] { EditSystemParameters(this->store, this->host, this); });
    file->addSeparator();
    QAction* actExit = file->addAction(QStringLiteral("退出"));
    actExit->setObjectName(QStringLiteral("actExit"));
    // Goes through closeEvent, so leaving by the menu asks the same question and saves the
    // geometry like the window's close button.
    connect(actExit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::CreateToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("账套"));
    bar->setObjectName(QStringLiteral("tbHost"));
    bar->setMovable(false);
    auto* label = new QLabel(QStringLiteral(" 当前账套 "), bar);
    label->setObjectName(QStringLiteral("lblCurrentBook"));
    bar->addWidget(label);
    cbCurrentBook = new BookSelector(bar);
    bar->addWidget(cbCurrentBook);
    connect(cbCurrentBook, &QComboBox::currentIndexChanged, this, [this] { BookChosen(); });
}

void MainWindow::CreateStatusBar() {
    lblUser = StatusLabel("lblUser", this);
    lblBook = StatusLabel("lblBook", this);
    lblDate = StatusLabel("lblDate", this);
    statusBar()->addWidget(lblUser);
    statusBar()->addWidget(lblBook);
    statusBar()->addWidget(lblDate);
    // Qt hides these under a hint only when they are on screen already: a hint that comes as
    // the window appears (the mouse on a toolbar button) would be drawn over them.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        for (QLabel* label : {lblUser, lblBook, lblDate})
            label->setVisible(message.isEmpty());
    });
    // The notice is a permanent widget: Qt leaves those visible while a hint is shown, so it is
    // not among the labels hidden above.
    if (store.ReadOnly()) {
        QLabel* readOnly = StatusLabel("lblReadOnly", this);
        readOnly->setText(QStringLiteral("只读数据库：可以查看，不能保存修改"));
        readOnly->setStyleSheet(QStringLiteral("color: #b00000;"));
        statusBar()->addPermanentWidget(readOnly);
    }
}

void MainWindow::ShowForm(const ModuleForm& module) {
    form = module.form;
    // The dock is made once and used again for later forms, so it stays where the user moved it.
    if (!dockNavigator) {
        dockNavigator = new QDockWidget(this);
        dockNavigator->setObjectName(QStringLiteral("dockNavigator"));
        dockNavigator->setFeatures(QDockWidget::DockWidgetMovable |
                                   QDockWidget::DockWidgetFloatable);
        addDockWidget(Qt::LeftDockWidgetArea, dockNavigator);
    }
    if (QWidget* panel = module.navigator->GetNavigatorPanel()) {
        dockNavigator->setWindowTitle(panel->windowTitle());
        dockNavigator->setWidget(panel);
    }
    dockNavigator->show();
    module.navigator->BuildTree();

    QMdiSubWindow* child = mdiArea->addSubWindow(form);
    child->setObjectName(QStringLiteral("RIviruFormWindow"));
    // Closing the sub-window deletes it together with the form. The form's destroyed signal,
    // connected below, then leads to FormClosed.
    child->setAttribute(Qt::WA_DeleteOnClose);
    if (form->windowTitle().isEmpty())
        child->setWindowTitle(QStringLiteral("TA业务操作"));
    connect(form, &QObject::destroyed, this, [this] { FormClosed(); });
    child->showMaximized();
    mdiArea->setActiveSubWindow(child);
    actOpenForm->setEnabled(false);
}

void MainWindow::FormClosed() {
    if (dockNavigator)
        dockNavigator->hide();
    // Without a factory there is nothing to open a new form with, so the entry stays disabled.
    actOpenForm->setEnabled(bool(formFactory));
}

void MainWindow::SetFormFactory(FormFactory factory) {
    formFactory = std::move(factory);
    actOpenForm->setEnabled(formFactory && !form);
}

void MainWindow::OpenForm() {
    // Only one form exists at a time.
    if (form || !formFactory)
        return;
    if (const std::optional<ModuleForm> module = formFactory()) {
        ShowForm(*module);
        // The watch was made for the previous form and has to be pointed at the new one.
        watch->SetForm(form);
        // The book may have been changed while no form was open, so the new form is told to follow
        // the current one.
        SendWindowMessage(form, WM_TAOPERATION, TAOPERATION_FOLLOW_BOOK, 0);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The host's message box uses the numbers of the Windows MessageBox call: 4 | 32 = 36 asks yes
    // or no with a question mark, and 6 is the answer yes.
    constexpr int yesNoQuestion = 4 | 32;
    constexpr int yes = 6;
    if (host.MessageBox(QStringLiteral("确定要退出 tahost 吗？"), QStringLiteral("退出"),
                        yesNoQuestion) != yes) {
        event->ignore();
        return;
    }
    // Saved only after a yes; a refused close leaves the stored geometry as it was.
    SaveWindowGeometry();
    event->accept();
}

void MainWindow::RestoreWindowGeometry() {
    QString saved;
    // The geometry is binary and is stored as Base64 to fit into a text file. When no value is
    // read or Qt rejects it, the window falls back to the fixed size below.
    if (ReadIniValue(host.IniFilename(), windowSection, geometryKey, saved) &&
        restoreGeometry(QByteArray::fromBase64(saved.toLatin1())))
        return;
    resize(1280, 800);
}

void MainWindow::SaveWindowGeometry() {
    WriteIniValue(host.IniFilename(), windowSection, geometryKey,
                  QString::fromLatin1(saveGeometry().toBase64()));
}

void MainWindow::ReloadBooks(int keep) {
    cbCurrentBook->SetBooks(host.Books(), keep);
    // The selector has the last word: the host takes over the book it shows, which matters when
    // the one to keep is not in the new list.
    host.SetCurrentBook(cbCurrentBook->CurrentBook());
}

void MainWindow::BookChosen() {
    // The host has to hold the new book before the form is told, because the message itself
    // carries no book, only 0.
    host.SetCurrentBook(cbCurrentBook->CurrentBook());
    SendWindowMessage(form, WM_TAOPERATION, TAOPERATION_FOLLOW_BOOK, 0);
    UpdateStatus();
}

void MainWindow::UpdateStatus() {
    const std::optional<UserInfo> user = host.User();
    lblUser->setText(user ? QStringLiteral("用户：%1（%2）").arg(user->name, user->login)
                          : QStringLiteral("用户：未登录"));
    // Disabled without a user as well as for one who is not an administrator; UpdateStatus runs
    // after each switch, so the entry follows the user.
    actSysParams->setEnabled(user && user->admin);
    lblBook->setText(
        QStringLiteral("当前账套：%1")
            .arg(cbCurrentBook->count() > 0 ? cbCurrentBook->currentText() : QStringLiteral("无")));
    lblDate->setText(QStringLiteral("业务日期：%1")
                         .arg(BusinessDay(host).toString(QStringLiteral("yyyy-MM-dd"))));
}

void MainWindow::SwitchUser(int userId) {
    // Set before the books are read again, so that the list and the form's message already meet
    // the new user.
    host.SetUser(userId);
    ReloadBooks(host.CurrentBook());
    SendWindowMessage(form, WM_TAOPERATION, TAOPERATION_FOLLOW_BOOK, 0);
    UpdateStatus();
}

void MainWindow::AskSwitchUser() {
    // A cancelled dialog gives nothing, and the present user stays logged in.
    if (const std::optional<int> user = AskLogin(store, this))
        SwitchUser(*user);
}
