/*
 * Drives the subscription list as two users and reads back the history that the store keeps of one
 * record. The fixture opens the list, finds its visible grid and runs the commands around it,
 * while a ModalDriver answers each dialog from inside the modal call. The maker's add and edit
 * must come first, since the checker's verification works on the record they leave. The history is
 * then read twice, from the verify dialog and from the list's own command.
 */
#include "tests/e2e/HostFixture.h"

#include "hostapp/app/BookSelector.h"
#include "platform/toolkit/Action.h"
#include "platform/toolkit/TCurrencyEdit.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "tests/support/HistoryGrid.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The lines without their time: the clock is the store's.
QStringList Untimed(QStringList lines) {
    // Drops the first field: "2027-01-02 20:13:49|张经办|新增|||" becomes "张经办|新增|||". A line whose
    // time is empty loses just its first bar.
    for (QString& line : lines)
        line = line.section(u'|', 1);
    return lines;
}

class RecordHistory : public HostFixture {
protected:
    // Opens the main window on 申购 in book 1; false when any piece is missing.
    bool OpenSubscriptions() {
        MainWindow* window = OpenMainWindow();
        auto* tree = window ? window->findChild<QTreeWidget*>("tvYwlb") : nullptr;
        auto* selector = window ? window->findChild<BookSelector*>("cbCurrentBook") : nullptr;
        if (!tree || !selector)
            return false;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == "申购")
                tree->setCurrentItem(*it);
        // Lets events queued by the tree selection run before a book is chosen, and again after
        // it, so that Grid() looks at the settled form.
        QCoreApplication::processEvents();
        const bool chosen = selector->ChooseBook(1);
        QCoreApplication::processEvents();
        return chosen && Grid();
    }
    // More than one view may bear this name, so only a visible one with a model counts. Null when
    // there is none.
    QAbstractItemView* Grid() const {
        for (QAbstractItemView* grid :
             window->Form()->findChildren<QAbstractItemView*>("DBGridEh1"))
            if (grid->isVisible() && grid->model())
                return grid;
        return nullptr;
    }
    // Searches outwards from the grid, so the nearest enclosing widget that holds such an action
    // wins over one further out. Grid() must not be null here.
    Action* Command(const char* name) const {
        for (QWidget* frame = Grid()->parentWidget(); frame; frame = frame->parentWidget())
            if (auto* action = frame->findChild<Action*>(name))
                return action;
        return nullptr;
    }
    // Makes the row whose column titled `title` shows `text` current; false when none does.
    bool GoTo(const QString& title, const QString& text) {
        QAbstractItemView* grid = Grid();
        const QAbstractItemModel* model = grid->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() != title)
                continue;
            // Compares the displayed text, so an amount is sought as "2,000.00", not "2000". The
            // first matching row is taken.
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, column).data().toString() == text) {
                    grid->setCurrentIndex(model->index(row, column));
                    return true;
                }
        }
        return false;
    }
    // Runs a command whose dialog the driver fills and closes with 确定.
    void RunWithOK(const char* command, const std::function<void(QDialog*)>& fill) {
        // The handler runs while the command is still inside its modal call. A message box here is
        // unexpected, for example one raised because the input was refused.
        const ModalDriver driver([&](QDialog* dialog) {
            if (qobject_cast<QMessageBox*>(dialog))
                return UnexpectedDialog(dialog);
            fill(dialog);
            dialog->findChild<QPushButton*>("BBtnOK")->click();
            return dialog->result();
        });
        Command(command)->Execute();
        EXPECT_EQ(driver.Calls(), 1) << command;
    }
    // The lines of the history window a press on `button` opens; Escape closes it.
    static QStringList PressForHistory(const std::function<void()>& press) {
        QStringList lines;
        // Stays false if no window came up or a different one did, so the check after the press
        // catches both.
        bool closed = false;
        const ModalDriver driver([&](QDialog* window) {
            if (window->objectName() != "TAHistoryForm")
                return UnexpectedDialog(window);
            // Read before Escape, while the window is still open.
            lines = HistoryGridLines(window);
            QTest::keyClick(window, Qt::Key_Escape);
            closed = !window->isVisible();
            return window->result();
        });
        press();
        EXPECT_TRUE(closed);
        return lines;
    }
};

TEST_F(RecordHistory, TheCheckerSeesWhoEnteredAndWhoChangedWhat) {
    ASSERT_TRUE(OpenSubscriptions());
    RunWithOK("acAdd", [](QDialog* dialog) {
        dialog->findChild<TCurrencyEdit*>("edtSGSL")->SetValue(1000);
        dialog->findChild<TCurrencyEdit*>("edtSGJE")->SetValue(2000);
        dialog->findChild<TqnComboBoxValue*>("cbbLxgs")->SetValue("0");
    });
    ASSERT_TRUE(GoTo("申购金额", "2,000.00"));
    RunWithOK("acEdit", [](QDialog* dialog) {
        dialog->findChild<TCurrencyEdit*>("edtSGJE")->SetValue(3000.5);
        dialog->findChild<TqnComboBoxValue*>("cbbLxgs")->SetValue("2");
    });

    window->SwitchUser(UserId("checker"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(GoTo("申购金额", "3,000.50"));
    // An edit gives one line for each changed field, and only the first of them names the user and
    // the action. Here 2000 became 3000.5, and the choice went from "0" to "2".
    const QStringList entered = {"张经办|新增|||", "张经办|修改|申购金额|2,000.00|3,000.50",
                                 "||利息归属|归信托资产|返还投资者"};
    QStringList beforeVerify;
    // The history window opens on top of the verify dialog, inside the outer handler.
    // PressForHistory sets up a driver of its own for it, so the outer one must still count one
    // call.
    RunWithOK("acVerify", [&](QDialog* dialog) {
        auto* history = dialog->findChild<QPushButton*>("BBtnHistory");
        ASSERT_NE(history, nullptr);
        EXPECT_FALSE(history->isHidden());
        beforeVerify = PressForHistory([&] { history->click(); });
    });
    EXPECT_EQ(Untimed(beforeVerify), entered);
    // Stops the test here if lines are missing, because the next check indexes the first one.
    ASSERT_EQ(beforeVerify.size(), 3);
    EXPECT_TRUE(
        QDateTime::fromString(beforeVerify[0].section(u'|', 0, 0), "yyyy-MM-dd HH:mm:ss").isValid())
        << beforeVerify[0].toStdString();

    // Verified, the record's history ends with the checker; the list's command shows it too.
    ASSERT_TRUE(GoTo("申购金额", "3,000.50"));
    Action* command = Command("acHistory");
    ASSERT_NE(command, nullptr);
    // Refreshes the action's state for the current row before that state is checked.
    command->Update();
    ASSERT_TRUE(command->Visible());
    ASSERT_TRUE(command->Enabled());
    const QStringList afterVerify = PressForHistory([&] { command->Execute(); });
    EXPECT_EQ(Untimed(afterVerify), entered + QStringList{"李复核|复核|||"});
}

} // namespace
