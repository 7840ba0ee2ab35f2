#include "tests/e2e/HostFixture.h"

#include "platform/hostlib/IniFile.h"
#include "platform/toolkit/DataGrid.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMessageBox>

namespace {

// The grid of the list in front: the one frame of the form's stack that is shown.
DataGrid* FrontGrid(MainWindow& window) {
    for (DataGrid* grid : window.Form()->findChildren<DataGrid*>("DBGridEh1"))
        if (grid->isVisible())
            return grid;
    return nullptr;
}

int BookColumnWidth(MainWindow& window) {
    DataGrid* grid = FrontGrid(window);
    const DataGridColumn* column = grid ? grid->FindColumn("l_ztbh") : nullptr;
    return column ? column->Width() : -1;
}

// The first type in the tree, 认购, over tahost's own settings file and users.
class ColumnLayoutInTahost : public HostFixture {
protected:
    void Widen(MainWindow& window, int width) {
        DataGrid* grid = FrontGrid(window);
        ASSERT_NE(grid, nullptr);
        grid->horizontalHeader()->resizeSection(grid->FindColumn("l_ztbh")->Index(), width);
    }
    void CloseForm(MainWindow& window) {
        window.Form()->findChild<QAbstractButton*>("btnClose")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Quit(MainWindow& window) {
        ModalDriver yes([](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            box->button(QMessageBox::Yes)->click();
            return box->result();
        });
        window.close();
        this->window.reset();
    }
    std::optional<QString> Stored(const QString& login) {
        QString text;
        if (!ReadIniValue(host->IniFilename(),
                          QString("RIviruForm.ColumnLayout.%1").arg(UserId(login)), "RG", text))
            return std::nullopt;
        return text;
    }
};

TEST_F(ColumnLayoutInTahost, ComesBackAfterTheFormClosesAndAfterARestart) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    window->SetFormFactory([this]() -> std::optional<ModuleForm> {
        QString error;
        return module.CreateForm(error);
    });
    const int declared = BookColumnWidth(*window);
    ASSERT_GT(declared, 0);
    Widen(*window, declared + 77);
    CloseForm(*window);
    ASSERT_TRUE(Stored("maker").has_value());
    EXPECT_TRUE(Stored("maker")->contains(QString(";l_ztbh:%1:1;").arg(declared + 77)))
        << Stored("maker")->toStdString();

    window->findChild<QAction*>("actOpenForm")->trigger();
    EXPECT_EQ(BookColumnWidth(*window), declared + 77) << "a new form of the same tahost";

    Quit(*window);
    MainWindow* again = OpenMainWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(BookColumnWidth(*again), declared + 77) << "tahost started again";
}

TEST_F(ColumnLayoutInTahost, AnotherUserAtTheSameDeskHasTheirOwn) {
    MainWindow* window = OpenMainWindow();
    ASSERT_NE(window, nullptr);
    const int declared = BookColumnWidth(*window);
    Widen(*window, declared + 40);
    window->SwitchUser(UserId("checker"));
    EXPECT_EQ(BookColumnWidth(*window), declared);
    EXPECT_TRUE(Stored("maker").has_value());
    Widen(*window, declared + 10);
    window->SwitchUser(UserId("maker"));
    EXPECT_EQ(BookColumnWidth(*window), declared + 40);
    ASSERT_TRUE(Stored("checker").has_value()) << "saved when the user changed";
    EXPECT_TRUE(Stored("checker")->contains(QString(";l_ztbh:%1:1;").arg(declared + 10)));
}

} // namespace
