#include "hostapp/app/SysParamsDialog.h"
#include "tests/e2e/HostFixture.h"

#include "platform/toolkit/ModalRunner.h"

#include <QPushButton>
#include <QTableWidget>

#include <sqlite3.h>

namespace {

constexpr int kGlobal = 3;
constexpr int kBook1 = 4;
constexpr int kBook2 = 5;

int BookOf(int column) {
    return column == kGlobal ? 0 : column - kGlobal;
}

class SystemParameters : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        LogIn("admin");
        host->SetUnattended(true);
        dialog = std::make_unique<SysParamsDialog>(*store, *host);
        grid = dialog->findChild<QTableWidget*>("gridParams");
        ASSERT_NE(grid, nullptr);
    }

    int RowOf(const QString& name) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0)->text() == name)
                return row;
        ADD_FAILURE() << "no row " << name.toStdString();
        return 0;
    }
    QTableWidgetItem* Cell(const QString& name, int column) {
        return grid->item(RowOf(name), column);
    }
    // The value as the database holds it.
    QString Stored(int book, const QString& name) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(store->Handle(),
                           "SELECT vc_value FROM sys_param WHERE l_book = ?1 AND vc_name = ?2", -1,
                           &statement, nullptr);
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_int(statement, 1, book);
        sqlite3_bind_text(statement, 2, utf8.constData(), -1, SQLITE_TRANSIENT);
        QString value = "<absent>";
        if (sqlite3_step(statement) == SQLITE_ROW)
            value =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return value;
    }

    std::unique_ptr<SysParamsDialog> dialog;
    QTableWidget* grid = nullptr;
};

TEST_F(SystemParameters, ShowsEveryParameterInPlainTextPerBook) {
    ASSERT_EQ(grid->rowCount(), 6);
    ASSERT_EQ(grid->columnCount(), 7); // name, meaning, storage, global, three books
    EXPECT_EQ(grid->horizontalHeaderItem(kBook1)->text(), "1_信托一号");
    EXPECT_EQ(Cell("FHSZ_RIVIRUSFFH", kGlobal)->text(), "1");
    EXPECT_FALSE(Cell("FHSZ_RIVIRUSFFH", kBook1)->flags() & Qt::ItemIsEditable);
    // Encrypted in the store, shown as plain text.
    EXPECT_EQ(Cell("JCSZ_ZCFEXSWS", kBook2)->text(), "4");
    EXPECT_EQ(Cell("JCSZ_ZCFEXSWS", 2)->text(), "加密（安装密钥）");
    EXPECT_EQ(Cell("PTSZ_SFJGHFJ", kBook2)->text(), "5");
    EXPECT_EQ(Cell("PTSZ_SFJGHFJ", 2)->text(), "加密（用户号）");
    EXPECT_EQ(Cell("JJZCFEKMSFFQ", 2)->text(), "明文");
    // A book without a value of its own shows the global one.
    EXPECT_EQ(Cell("TAQS_SYLMXHSBZ", kBook1)->text(), "0");
}

TEST_F(SystemParameters, SavesChangedValuesEncryptingRegisteredOnes) {
    Cell("JCSZ_ZCFEXSWS", kBook2)->setText("3");
    Cell("FHSZ_RIVIRUSFFH", kGlobal)->setText("0");
    Cell("TAQS_SYLMXHSBZ", kBook1)->setText("N");
    ASSERT_TRUE(dialog->Save());
    EXPECT_EQ(store->Parameter(2, "JCSZ_ZCFEXSWS"), "3");
    EXPECT_EQ(store->Parameter(0, "FHSZ_RIVIRUSFFH"), "0");
    EXPECT_EQ(store->Parameter(1, "TAQS_SYLMXHSBZ"), "N");
    const QString atRest = Stored(2, "JCSZ_ZCFEXSWS");
    EXPECT_NE(atRest, "3");
    EXPECT_NE(atRest, "<absent>");
    // Cells left alone are not written: book 2 still inherits the global value.
    EXPECT_EQ(Stored(2, "TAQS_SYLMXHSBZ"), "<absent>");
}

TEST_F(SystemParameters, InvalidValueIsRefusedAndNothingIsWritten) {
    const struct {
        const char* name;
        int column;
        const char* value;
    } cases[] = {
        {"JCSZ_ZCFEXSWS", kBook1, "12"},     {"JCSZ_ZCFEXSWS", kBook1, "two"},
        {"FHSZ_RIVIRUSFFH", kGlobal, "1.5"}, {"JJZCFEKMSFFQ", kBook2, ""},
        {"TAQS_SYLMXHSBZ", kBook2, "N'--"},
    };
    for (const auto& c : cases) {
        Cell("TAQS_SFAGZRQS", kBook1)->setText("2"); // valid, must not be written either
        const QString before = store->Parameter(BookOf(c.column), c.name);
        Cell(c.name, c.column)->setText(c.value);
        EXPECT_FALSE(dialog->Save()) << c.name << "=" << c.value;
        EXPECT_EQ(store->Parameter(BookOf(c.column), c.name), before);
        EXPECT_EQ(store->Parameter(1, "TAQS_SFAGZRQS"), "1");
        Cell(c.name, c.column)->setText(before);
    }
}

// The cells are written in one transaction: the database failing at the last of them
// leaves the earlier ones unwritten too.
TEST_F(SystemParameters, DatabaseFailureAtTheLastCellWritesNone) {
    for (const char* when : {"INSERT", "UPDATE"}) {
        const QByteArray sql = QByteArray("CREATE TRIGGER broken_") + when + " BEFORE " + when +
                               " ON sys_param WHEN NEW.vc_name = 'JJZCFEKMSFFQ' AND NEW.l_book = 2"
                               " BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        ASSERT_EQ(sqlite3_exec(store->Handle(), sql.constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    const QString periodBefore = Stored(2, "JJZCFEKMSFFQ");
    Cell("FHSZ_RIVIRUSFFH", kGlobal)->setText("0");
    Cell("JCSZ_ZCFEXSWS", kBook1)->setText("3");
    Cell("JJZCFEKMSFFQ", kBook2)->setText(periodBefore == "1" ? "0" : "1");
    EXPECT_FALSE(dialog->Save());
    EXPECT_EQ(store->Parameter(0, "FHSZ_RIVIRUSFFH"), "1");
    EXPECT_EQ(store->Parameter(1, "JCSZ_ZCFEXSWS"), "2");
    EXPECT_EQ(Stored(2, "JJZCFEKMSFFQ"), periodBefore);
}

TEST_F(SystemParameters, OnlyAnAdministratorOpensTheDialog) {
    LogIn("maker");
    ModalDriver driver([](QDialog*) { return int(mrCancel); });
    EditSystemParameters(*store, *host, nullptr);
    EXPECT_EQ(driver.Calls(), 0);
    LogIn("admin");
    EditSystemParameters(*store, *host, nullptr);
    EXPECT_EQ(driver.Calls(), 1);
}

} // namespace
