/*
 * Follows the module's form through its life in the host: loading the library, docking the
 * navigator panel, following the book and the user, closing, reopening and quitting. Most tests
 * open the main window through the fixture, then act on widgets found by object name and compare
 * three places that must agree: the host's services, the status bar and the form's own picker.
 * MessageSpy shows which window messages reached the form on the way. Where a step raises a
 * dialog, a ModalDriver has to be in place before it.
 */
#include "tests/e2e/HostFixture.h"

#include "hostapp/app/BookSelector.h"
#include "mainform/INavigatorForm.h"
#include "platform/toolkit/WindowMessage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Records the window messages a form receives, without handling them.
class MessageSpy : public QObject {
public:
    // Holds copies of the numbers, because the event itself need not outlive its delivery.
    struct Seen {
        int message;
        qintptr wParam;
    };
    // The target is not owned. Qt drops the filter when either object is destroyed, so the spy may
    // go before the form.
    explicit MessageSpy(QObject* target) { target->installEventFilter(this); }
    QList<Seen> seen;

protected:
    // The type check must come before the cast, as the filter sees every event sent to the form.
    // Returning false lets the message through, so the form still reacts and its picker can be
    // checked afterwards.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == WindowMessage::EventType()) {
            const auto* message = static_cast<WindowMessage*>(event);
            seen.append({message->Message(), message->WParam()});
        }
        return false;
    }
};

// Null if the form has no panel or the panel has no such tree. NodeTexts and CurrentText use the
// tree unchecked, so test for null first.
QTreeWidget* TreeOf(const ModuleForm& form) {
    QWidget* panel = form.navigator->GetNavigatorPanel();
    return panel ? panel->findChild<QTreeWidget*>("tvYwlb") : nullptr;
}

// Goes depth first with each parent before its children. Equal lists therefore mean the same texts
// in the same order, but do not compare the nesting.
QStringList NodeTexts(QTreeWidget* tree) {
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts.append((*it)->text(0));
    return texts;
}

QString CurrentText(QTreeWidget* tree) {
    return tree->currentItem() ? tree->currentItem()->text(0) : QString("<none>");
}

// The selection of the form's own account-book picker.
QString PickerBooks(QWidget* form) {
    // Reads the picker through its "Text" property, so its class need not be known here. A missing
    // picker gives a marker text that shows up in the failed comparison.
    const QWidget* picker = form->findChild<QWidget*>("cb_ztbh");
    return picker ? picker->property("Text").toString() : QString("<no cb_ztbh>");
}

QString StatusText(MainWindow& window, const char* label) {
    const auto* found = window.findChild<QLabel*>(QLatin1String(label));
    return found ? found->text() : QStringLiteral("<no %1>").arg(QLatin1String(label));
}

using ModuleHosting = HostFixture;

TEST_F(ModuleHosting, ModuleFromTheInstallFolderGivesAFormWithItsNavigator) {
    QString error;
    ASSERT_TRUE(module.Load(QCoreApplication::applicationDirPath(), error)) << error.toStdString();
    const std::optional<ModuleForm> form = module.CreateForm(error);
    ASSERT_TRUE(form) << error.toStdString();
    // Nothing else owns the form in this test, so the pointer deletes it, also when an assertion
    // returns early.
    std::unique_ptr<QWidget> owned(form->form);
    EXPECT_STREQ(form->form->metaObject()->className(), "TRIviruForm");
    EXPECT_EQ(form->navigator, qobject_cast<INavigatorForm*>(form->form));
    ASSERT_NE(form->navigator->GetNavigatorPanel(), nullptr);
    EXPECT_EQ(form->navigator->GetNavigatorPanel()->windowTitle(), "导航栏");
    ASSERT_NE(TreeOf(*form), nullptr);
    // Creating the form leaves the tree empty; nodes come only with BuildTree.
    EXPECT_EQ(TreeOf(*form)->topLevelItemCount(), 0);
    // The form starts on the host's current book.
    EXPECT_EQ(PickerBooks(form->form), "1");
}

TEST_F(ModuleHosting, MissingModuleIsAClearFailure) {
    QTemporaryDir empty;
    QString error;
    EXPECT_FALSE(module.Load(empty.path(), error));
    EXPECT_TRUE(error.contains(RIviruModule::LibraryPath(empty.path()))) << error.toStdString();
    // The error still holds the text from Load here, so the exact match below also proves that
    // CreateForm replaces it.
    EXPECT_FALSE(module.CreateForm(error));
    EXPECT_EQ(error, "TA业务模块未加载");
}

TEST_F(ModuleHosting, MainWindowDocksThePanelBuildsTheTreeAndShowsTheFormAsActiveChild) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    QWidget* form = window->Form();
    ASSERT_NE(form, nullptr);
    auto* navigator = qobject_cast<INavigatorForm*>(form);
    ASSERT_NE(navigator, nullptr);
    QTreeWidget* tree = TreeOf({form, navigator});
    ASSERT_NE(tree, nullptr);
    // The tree is the one the module builds for itself.
    QString error;
    // A second form that never enters the window. Its tree is built by hand and serves as the
    // expected value, so the test need not list the nodes.
    std::optional<ModuleForm> reference = module.CreateForm(error);
    ASSERT_TRUE(reference) << error.toStdString();
    std::unique_ptr<QWidget> owned(reference->form);
    reference->navigator->BuildTree();
    EXPECT_EQ(NodeTexts(tree), NodeTexts(TreeOf(*reference)));
    EXPECT_EQ(CurrentText(tree), CurrentText(TreeOf(*reference)));

    auto* dock = window->findChild<QDockWidget*>("dockNavigator");
    ASSERT_NE(dock, nullptr);
    // Compares pointers: the dock must hold the form's own panel, not another one that looks the
    // same.
    EXPECT_EQ(dock->widget(), navigator->GetNavigatorPanel());
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "导航栏");

    auto* mdi = window->findChild<QMdiArea*>("mdiArea");
    ASSERT_NE(mdi, nullptr);
    ASSERT_NE(mdi->currentSubWindow(), nullptr);
    EXPECT_EQ(mdi->currentSubWindow()->widget(), form);
    EXPECT_TRUE(mdi->currentSubWindow()->isMaximized());
    EXPECT_EQ(host->ActiveChildWindow(), form);
    // The edit dialogs read the switch there by its published name; the demo turns it on.
    EXPECT_EQ(host->ActiveChildWindow()->property("VerifyEnabled"), QVariant(true));
}

// A hint shown as the window comes up (the mouse already on a toolbar button) stands alone in
// the status bar, not over the user, book and date, which come back once it goes.
TEST_F(ModuleHosting, StatusHintShownAtStartIsNotDrawnOverTheStatus) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    // The hint is set while the window is hidden, so that the labels go through a show with a
    // message already standing. They must be checked after the show, since children of a hidden
    // window are never visible.
    window->hide();
    window->statusBar()->showMessage(QStringLiteral("复核"));
    window->show();
    QCoreApplication::processEvents();
    const QList<QLabel*> labels{window->findChild<QLabel*>("lblUser"),
                                window->findChild<QLabel*>("lblBook"),
                                window->findChild<QLabel*>("lblDate")};
    for (const QLabel* label : labels) {
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isVisible()) << label->objectName().toStdString();
    }
    window->statusBar()->clearMessage();
    for (const QLabel* label : labels)
        EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();
}

TEST_F(ModuleHosting, ActiveChildWindowIsNullWithoutAMainWindow) {
    EXPECT_EQ(host->ActiveChildWindow(), nullptr);
}

TEST_F(ModuleHosting, FormStartsWithTheFirstBookOfTheUser) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    auto* selector = window->findChild<BookSelector*>("cbCurrentBook");
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->count(), 3);
    // An item's text is the book number, an underscore and the name, while CurrentAccountBook
    // gives the number alone.
    EXPECT_EQ(selector->itemText(0), "1_信托一号");
    EXPECT_EQ(selector->itemText(2), "3_资管三号");
    EXPECT_EQ(host->CurrentAccountBook(), "1");
    EXPECT_EQ(StatusText(*window, "lblBook"), "当前账套：1_信托一号");
    EXPECT_EQ(StatusText(*window, "lblUser"), "用户：张经办（maker）");
    // Only the start of the date is compared, so the test does not depend on the day it runs.
    EXPECT_TRUE(StatusText(*window, "lblDate").startsWith("业务日期：20"));
}

TEST_F(ModuleHosting, ChoosingABookSendsTheFollowMessageAndTheFormFollows) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    auto* selector = window->findChild<BookSelector*>("cbCurrentBook");
    ASSERT_NE(selector, nullptr);
    // Installed once the window is up, so messages sent during opening are not counted.
    MessageSpy spy(window->Form());
    // Book 1 is current at the start, so beginning with 3 makes each step a real change. Ending on
    // 1 gives the value that the refused choice below must leave in place.
    for (const int book : {3, 2, 1}) {
        spy.seen.clear();
        ASSERT_TRUE(selector->ChooseBook(book));
        ASSERT_EQ(spy.seen.size(), 1) << book;
        EXPECT_EQ(spy.seen[0].message, 0x63A);
        EXPECT_EQ(spy.seen[0].wParam, 9999);
        EXPECT_EQ(host->CurrentAccountBook(), QString::number(book));
        EXPECT_EQ(PickerBooks(window->Form()), QString::number(book));
        // The items carry the book number as their data: for 3, findData leads to "3_资管三号", and
        // the label must read "当前账套：3_资管三号".
        EXPECT_EQ(StatusText(*window, "lblBook"),
                  "当前账套：" + selector->itemText(selector->findData(book)));
    }
    // There is no book 99 in the selector, so the choice is refused and the current book stays.
    EXPECT_FALSE(selector->ChooseBook(99));
    EXPECT_EQ(host->CurrentAccountBook(), "1");
}

// The texts of a column of the list in front, found by its title.
QStringList FrontListColumn(QWidget* form, const QString& title) {
    // Several grids can share this object name; the visible one with a model is taken as the list
    // in front.
    for (const QAbstractItemView* grid : form->findChildren<QAbstractItemView*>("DBGridEh1")) {
        const QAbstractItemModel* model = grid->model();
        if (!grid->isVisible() || !model)
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() != title)
                continue;
            QStringList texts;
            for (int row = 0; row < model->rowCount(); ++row)
                texts.append(model->index(row, column).data().toString());
            return texts;
        }
    }
    // An empty result can mean no visible grid, no column of that title or no rows, so callers
    // must check for it before looping over the texts.
    return {};
}

TEST_F(ModuleHosting, ListInFrontShowsTheStoresRecordsOfTheChosenBook) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    auto* selector = window->findChild<BookSelector*>("cbCurrentBook");
    for (const int book : {1, 2, 3}) {
        ASSERT_TRUE(selector->ChooseBook(book));
        QCoreApplication::processEvents();
        const QStringList books = FrontListColumn(window->Form(), "账套名称");
        // Without this check an empty list would pass, as the loop below would compare nothing.
        ASSERT_FALSE(books.isEmpty()) << "book " << book;
        // The separator after the number matters: a bare "1" would also accept a book 10.
        for (const QString& text : books)
            EXPECT_TRUE(text.startsWith(QString::number(book) + " ") ||
                        text.startsWith(QString::number(book) + "_"))
                << text.toStdString();
    }
}

TEST_F(ModuleHosting, SwitchingUserKeepsTheFormAndFollowsTheNewUser) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    auto* selector = window->findChild<BookSelector*>("cbCurrentBook");
    // Chosen before the spy is installed, so the one message counted later comes from the switch
    // of user.
    ASSERT_TRUE(selector->ChooseBook(2));
    QWidget* form = window->Form();
    MessageSpy spy(form);

    window->SwitchUser(UserId("checker"));

    // The same pointer as before: the form is kept and told of the new user, not created again.
    EXPECT_EQ(window->Form(), form);
    EXPECT_EQ(host->CurrentUserID(), UserId("checker"));
    EXPECT_EQ(StatusText(*window, "lblUser"), "用户：李复核（checker）");
    // The checker sees book 2 too, so it stays chosen, and the form is told so.
    EXPECT_EQ(host->CurrentAccountBook(), "2");
    ASSERT_EQ(spy.seen.size(), 1);
    EXPECT_EQ(spy.seen[0].wParam, 9999);
    EXPECT_EQ(PickerBooks(form), "2");
    EXPECT_EQ(host->BookGrant(2), 10);
    EXPECT_FALSE(window->findChild<QAction*>("actSysParams")->isEnabled());

    window->SwitchUser(UserId("admin"));
    EXPECT_TRUE(window->findChild<QAction*>("actSysParams")->isEnabled());
}

TEST_F(ModuleHosting, ClosingTheFormKeepsTheHostAndTheFileMenuOpensANewOne) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    int created = 0;
    // Set after the window has made its first form, so the counter sees only the reopening and
    // must end at 1.
    window->SetFormFactory([this, &created]() -> std::optional<ModuleForm> {
        QString error;
        ++created;
        return module.CreateForm(error);
    });
    auto* reopen = window->findChild<QAction*>("actOpenForm");
    ASSERT_NE(reopen, nullptr);
    EXPECT_FALSE(reopen->isEnabled()); // the form is open

    window->Form()->findChild<QAbstractButton*>("btnClose")->click();
    // Runs the pending deleteLater calls at once, which processEvents would leave waiting outside
    // an event loop. Until then the closed form could still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->Form(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(reopen->isEnabled());
    EXPECT_EQ(host->ActiveChildWindow(), nullptr);

    reopen->trigger();
    ASSERT_NE(window->Form(), nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(reopen->isEnabled());
    EXPECT_EQ(host->ActiveChildWindow(), window->Form());
    auto* dock = window->findChild<QDockWidget*>("dockNavigator");
    // Asks whether the dock itself is shown within the window, whatever the state of the window.
    EXPECT_TRUE(dock->isVisibleTo(window));
    // Reached through the dock and not through the form, so it proves that the new panel took the
    // place of the old one.
    auto* tree = dock->widget() ? dock->widget()->findChild<QTreeWidget*>("tvYwlb") : nullptr;
    ASSERT_NE(tree, nullptr) << "the new form's panel is docked";
    EXPECT_FALSE(NodeTexts(tree).isEmpty());
}

TEST_F(ModuleHosting, QuittingAsksAndNoKeepsTheHostOpen) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    // No comes first because the window must survive that round to be closed again with Yes.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        // Starts empty in each round, so a close that asks nothing fails the comparison of the
        // text.
        QString asked;
        ModalDriver driver([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            asked = box ? box->text() : QString();
            box->button(answer)->click();
            return box->result();
        });
        window->close();
        EXPECT_EQ(asked, "确定要退出 tahost 吗？");
        EXPECT_EQ(window->isVisible(), answer == QMessageBox::No);
    }
}

TEST_F(ModuleHosting, TheWindowsSizeAndPlaceComeBackAtTheNextStart) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(1280, 800)) << "the first start";
    window->setGeometry(60, 40, 1000, 700);
    // Read back from the window, so the later comparison uses the geometry it reports and not the
    // numbers requested.
    const QRect placed = window->geometry();
    ModalDriver yes([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        box->button(QMessageBox::Yes)->click();
        return box->result();
    });
    window->close();
    // The local variable hides the fixture's member of the same name, hence this->. The old window
    // has to be destroyed so that the next call builds a new one, as a fresh start would; the
    // local pointer dangles from here on.
    this->window.reset();

    MainWindow* again = OpenMainWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->geometry(), placed);
}

} // namespace
