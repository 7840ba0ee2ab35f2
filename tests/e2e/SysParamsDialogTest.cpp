/*
 * Edits system parameters through the dialog's grid and compares the outcome with the store. Rows
 * are parameters; the columns after the first three hold the global value and then one value per
 * book. A typed value reaches the store only through Save, which writes all changed cells or none.
 * The tests read back at three levels: Parameter gives the effective value, OwnParameter a book's
 * own one, and Stored the raw table text.
 */
#include "hostapp/app/SysParamsDialog.h"
#include "hostapp/store/SqlDb.h"
#include "tests/e2e/HostFixture.h"

#include "platform/toolkit/ModalRunner.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// Grid columns: the global value is in column 3 and book n in column 3 + n.
constexpr int kGlobal = 3;
constexpr int kBook1 = 4;
constexpr int kBook2 = 5;
constexpr int kBook3 = 6;

// The book number the store uses for a column, with 0 for the global value: column 5 gives 5 - 3 =
// 2.
int BookOf(int column) {
    return column == kGlobal ? 0 : column - kGlobal;
}

class SystemParameters : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        LogIn("admin");
        // Message boxes then answer with their default button, so a refused Save does not wait for
        // a click.
        host->SetUnattended(true);
        dialog = std::make_unique<SysParamsDialog>(*store, *host);
        grid = dialog->findChild<QTableWidget*>("gridParams");
        ASSERT_NE(grid, nullptr);
    }

    // A missing name records a failure and yields row 0, so that Cell still has a row to look in.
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
        // Reads the table directly, so an encrypted value comes back encrypted and an inherited
        // one is reported as "<absent>".
        SqlStatement query = store->Database().Prepare(
            "SELECT vc_value FROM sys_param WHERE l_book = ?1 AND vc_name = ?2");
        query.Bind(1, book).Bind(2, name);
        return query.Step() ? query.Text(0) : "<absent>";
    }

    // A new dialog reads the store afresh. The grid belongs to the dialog, so the pointer must be
    // fetched again each time the dialog is replaced.
    void Reopen() {
        dialog = std::make_unique<SysParamsDialog>(*store, *host);
        grid = dialog->findChild<QTableWidget*>("gridParams");
        ASSERT_NE(grid, nullptr);
    }
    // Both marks are required: the italic font and the tooltip.
    static bool ShownInherited(const QTableWidgetItem* item) {
        return item->font().italic() && item->toolTip() == "（继承全局）";
    }
    // Selects a cell and presses 恢复继承全局.
    void Inherit(const QString& name, int column) {
        // The button takes no argument; it acts on the grid's current cell.
        grid->setCurrentItem(Cell(name, column));
        auto* button = dialog->findChild<QPushButton*>("BBtnInherit");
        ASSERT_NE(button, nullptr);
        button->click();
    }

    std::unique_ptr<SysParamsDialog> dialog;
    // Owned by the dialog and valid only as long as it is.
    QTableWidget* grid = nullptr;
};

TEST_F(SystemParameters, ShowsEveryParameterInPlainTextPerBook) {
    ASSERT_EQ(grid->rowCount(), 6);
    ASSERT_EQ(grid->columnCount(), 7); // name, meaning, storage, global, three books
    EXPECT_EQ(grid->horizontalHeaderItem(kBook1)->text(), "1_信托一号");
    EXPECT_EQ(Cell("FHSZ_RIVIRUSFFH", kGlobal)->text(), "1");
    // This parameter exists only globally, so a book's cell cannot be edited.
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

TEST_F(SystemParameters, StorageColumnFollowsTheRegistry) {
    // Registered in lower case, yet the row in upper case must follow: names match regardless of
    // case. Kind 2 shows as the installation key and kind 0 as plain text. The values themselves,
    // "0" and "5", must read the same after the change.
    store->RegisterEncryptedParameter("taqs_sylmxhsbz", 2);
    store->RegisterEncryptedParameter("PTSZ_SFJGHFJ", 0);
    Reopen();
    EXPECT_EQ(Cell("TAQS_SYLMXHSBZ", 2)->text(), "加密（安装密钥）");
    EXPECT_EQ(Cell("TAQS_SYLMXHSBZ", kGlobal)->text(), "0");
    EXPECT_EQ(Cell("PTSZ_SFJGHFJ", 2)->text(), "明文");
    EXPECT_EQ(Cell("PTSZ_SFJGHFJ", kBook2)->text(), "5");
    EXPECT_EQ(Cell("JCSZ_ZCFEXSWS", 2)->text(), "加密（安装密钥）");
}

TEST_F(SystemParameters, SavesChangedValuesEncryptingRegisteredOnes) {
    Cell("JCSZ_ZCFEXSWS", kBook2)->setText("3");
    Cell("FHSZ_RIVIRUSFFH", kGlobal)->setText("0");
    Cell("TAQS_SYLMXHSBZ", kBook1)->setText("N");
    ASSERT_TRUE(dialog->Save());
    EXPECT_EQ(store->Parameter(2, "JCSZ_ZCFEXSWS"), "3");
    EXPECT_EQ(store->Parameter(0, "FHSZ_RIVIRUSFFH"), "0");
    EXPECT_EQ(store->Parameter(1, "TAQS_SYLMXHSBZ"), "N");
    // Encrypted text must differ from "3". "<absent>" would differ too, so it is ruled out
    // separately.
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
        // Each pass pairs this good edit with one bad cell. Save must refuse both, so book 1 keeps
        // its "1".
        Cell("TAQS_SFAGZRQS", kBook1)->setText("2"); // valid, must not be written either
        const QString before = store->Parameter(BookOf(c.column), c.name);
        Cell(c.name, c.column)->setText(c.value);
        EXPECT_FALSE(dialog->Save()) << c.name << "=" << c.value;
        EXPECT_EQ(store->Parameter(BookOf(c.column), c.name), before);
        EXPECT_EQ(store->Parameter(1, "TAQS_SFAGZRQS"), "1");
        // Puts the bad cell back, so that the next pass fails on its own value and not on this
        // one.
        Cell(c.name, c.column)->setText(before);
    }
}

// The cells are written in one transaction: the database failing at the last of them
// leaves the earlier ones unwritten too.
TEST_F(SystemParameters, DatabaseFailureAtTheLastCellWritesNone) {
    for (const char* when : {"INSERT", "UPDATE"}) {
        // Both kinds of write are covered, as a cell may be saved by either. RAISE(ABORT) undoes
        // only the failing statement and leaves the transaction open, so the earlier cells
        // disappear only if Save rolls back.
        const std::string sql = std::string("CREATE TRIGGER broken_") + when + " BEFORE " + when +
                                " ON sys_param WHEN NEW.vc_name = 'JJZCFEKMSFFQ' AND NEW.l_book = 2"
                                " BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        ASSERT_NO_THROW(store->Database().Exec(sql));
    }
    const QString periodBefore = Stored(2, "JJZCFEKMSFFQ");
    Cell("FHSZ_RIVIRUSFFH", kGlobal)->setText("0");
    Cell("JCSZ_ZCFEXSWS", kBook1)->setText("3");
    // The new value has to differ from the stored one: an unchanged cell is not written, and the
    // trigger would never fire.
    Cell("JJZCFEKMSFFQ", kBook2)->setText(periodBefore == "1" ? "0" : "1");
    EXPECT_FALSE(dialog->Save());
    EXPECT_EQ(store->Parameter(0, "FHSZ_RIVIRUSFFH"), "1");
    EXPECT_EQ(store->Parameter(1, "JCSZ_ZCFEXSWS"), "2");
    EXPECT_EQ(Stored(2, "JJZCFEKMSFFQ"), periodBefore);
}

TEST_F(SystemParameters, InheritedValuesAreShownApart) {
    const struct {
        const char* name;
        int column;
        bool inherited;
    } cases[] = {
        {"TAQS_SYLMXHSBZ", kBook1, true},   {"TAQS_SYLMXHSBZ", kBook2, true},
        {"TAQS_SYLMXHSBZ", kGlobal, false}, {"JJZCFEKMSFFQ", kBook1, false},
        {"JCSZ_ZCFEXSWS", kBook2, false},   {"FHSZ_RIVIRUSFFH", kGlobal, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownInherited(Cell(c.name, c.column)), c.inherited) << c.name << c.column;
    // Typing a value of its own shows it as such.
    Cell("TAQS_SYLMXHSBZ", kBook1)->setText("N");
    EXPECT_FALSE(ShownInherited(Cell("TAQS_SYLMXHSBZ", kBook1)));
}

TEST_F(SystemParameters, ClearingABooksValueMakesItInheritWhenSaved) {
    // Gives books 1 and 2 values of their own to clear, while book 3 goes on inheriting the global
    // "0".
    store->SetParameters({{1, "TAQS_SYLMXHSBZ", "N"}, {2, "TAQS_SYLMXHSBZ", "N"}});
    Reopen();
    Inherit("TAQS_SYLMXHSBZ", kBook1);
    EXPECT_EQ(Cell("TAQS_SYLMXHSBZ", kBook1)->text(), "0");
    EXPECT_TRUE(ShownInherited(Cell("TAQS_SYLMXHSBZ", kBook1)));
    EXPECT_EQ(store->OwnParameter(1, "TAQS_SYLMXHSBZ"), "N"); // not before saving
    // Typing after clearing keeps a value of its own.
    Inherit("TAQS_SYLMXHSBZ", kBook2);
    Cell("TAQS_SYLMXHSBZ", kBook2)->setText("Y");
    // Clearing an inherited cell undoes its edit and writes nothing.
    Cell("TAQS_SYLMXHSBZ", kBook3)->setText("N");
    Inherit("TAQS_SYLMXHSBZ", kBook3);
    EXPECT_EQ(Cell("TAQS_SYLMXHSBZ", kBook3)->text(), "0");
    ASSERT_TRUE(dialog->Save());
    // With its own value gone, book 1 has nothing in OwnParameter, while Parameter falls back to
    // the global "0".
    EXPECT_EQ(store->OwnParameter(1, "TAQS_SYLMXHSBZ"), std::nullopt);
    EXPECT_EQ(store->Parameter(1, "TAQS_SYLMXHSBZ"), "0");
    EXPECT_EQ(store->OwnParameter(2, "TAQS_SYLMXHSBZ"), "Y");
    EXPECT_EQ(Stored(3, "TAQS_SYLMXHSBZ"), "<absent>");
    // The saved state is read back: the cleared cell is now an ordinary inherited one.
    EXPECT_TRUE(ShownInherited(Cell("TAQS_SYLMXHSBZ", kBook1)));
    EXPECT_FALSE(ShownInherited(Cell("TAQS_SYLMXHSBZ", kBook2)));
}

TEST_F(SystemParameters, OnlyABooksCellCanBeCleared) {
    // Three cells that have nothing to inherit: a global value, a book's cell of a parameter that
    // is only global, and the column of meanings. Pressing the button must leave their text alone.
    for (const auto& [name, column] :
         {std::pair{"TAQS_SYLMXHSBZ", kGlobal}, std::pair{"FHSZ_RIVIRUSFFH", kBook1},
          std::pair{"JJZCFEKMSFFQ", 1}}) {
        const QString before = Cell(name, column)->text();
        Inherit(name, column);
        EXPECT_EQ(Cell(name, column)->text(), before) << name;
    }
    ASSERT_TRUE(dialog->Save());
    // Saving afterwards must not have removed the global value either.
    EXPECT_EQ(store->OwnParameter(0, "TAQS_SYLMXHSBZ"), "0");
}

TEST_F(SystemParameters, OnlyAnAdministratorOpensTheDialog) {
    LogIn("maker");
    // Answers any dialog with cancel and counts it. The count runs over both calls, so 0 after the
    // maker and 1 after the administrator means that only the second opened one.
    ModalDriver driver([](QDialog*) { return int(mrCancel); });
    EditSystemParameters(*store, *host, nullptr);
    EXPECT_EQ(driver.Calls(), 0);
    LogIn("admin");
    EditSystemParameters(*store, *host, nullptr);
    EXPECT_EQ(driver.Calls(), 1);
}

} // namespace
