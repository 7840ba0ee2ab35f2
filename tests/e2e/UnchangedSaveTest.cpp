#include "tests/e2e/HostFixture.h"

#include "hostapp/app/BookSelector.h"
#include "hostapp/store/RecordTypes.h"
#include "hostapp/store/SqlDb.h"
#include "platform/toolkit/Action.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Every field of every record's latest row (the pending change, else the base row), by
// family and record id.
QMap<QString, QStringList> LatestRows(SqlDb& db) {
    QMap<QString, QStringList> rows;
    for (const FamilyDecl* family : Families()) {
        std::string columns = "l_id";
        for (const FieldDecl& field : family->fields)
            columns += std::string(", ") + field.column;
        SqlStatement query = db.Prepare("SELECT " + columns + " FROM " + family->rowTable +
                                        " ORDER BY l_id, l_slot");
        while (query.Step()) {
            QStringList cells;
            for (int column = 1; column < query.ColumnCount(); ++column) {
                const SqlValue value = query.Value(column);
                if (const auto* i = std::get_if<qint64>(&value))
                    cells.append(QString::number(*i));
                else if (const auto* d = std::get_if<double>(&value))
                    cells.append(QString::number(*d, 'g', 17));
                else if (const auto* s = std::get_if<QString>(&value))
                    cells.append(*s);
                else
                    cells.append("<null>");
            }
            rows.insert(QLatin1String(family->name) + u' ' + QString::number(query.Int(0)), cells);
        }
    }
    return rows;
}

// The list in front: its grid and its edit command.
struct FrontList {
    QAbstractItemView* grid = nullptr;
    Action* edit = nullptr;
};

FrontList FrontOf(QWidget* form) {
    for (QAbstractItemView* grid : form->findChildren<QAbstractItemView*>("DBGridEh1")) {
        if (!grid->isVisible() || !grid->model())
            continue;
        for (QWidget* frame = grid->parentWidget(); frame; frame = frame->parentWidget())
            if (auto* edit = frame->findChild<Action*>("acEdit"))
                return {grid, edit};
    }
    return {};
}

class UnchangedSave : public HostFixture {
protected:
    // Opens every demo record of every type and book in its edit dialog and saves it with
    // 确定 as it was shown; the number of saves.
    int SaveEveryRecordUnchanged() {
        MainWindow* window = OpenMainWindow();
        auto* selector = window ? window->findChild<BookSelector*>("cbCurrentBook") : nullptr;
        auto* tree = window ? window->findChild<QTreeWidget*>("tvYwlb") : nullptr;
        if (!selector || !tree) {
            ADD_FAILURE() << "no main window with its book selector and tree";
            return 0;
        }
        int saved = 0;
        const ModalDriver pressOK([&](QDialog* dialog) {
            auto* ok = dialog->findChild<QPushButton*>("BBtnOK");
            if (!ok)
                return UnexpectedDialog(dialog);
            ok->click();
            saved += dialog->result() == mrOk;
            return dialog->isVisible() ? int(mrCancel) : dialog->result();
        });
        int types = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->childCount() > 0)
                continue;
            ++types;
            tree->setCurrentItem(*it);
            QCoreApplication::processEvents();
            for (const int book : {1, 2, 3}) {
                EXPECT_TRUE(selector->ChooseBook(book));
                QCoreApplication::processEvents();
                const FrontList front = FrontOf(window->Form());
                if (!front.grid) {
                    ADD_FAILURE() << "no list for " << (*it)->text(0).toStdString();
                    continue;
                }
                for (int row = 0; row < front.grid->model()->rowCount(); ++row) {
                    front.grid->setCurrentIndex(front.grid->model()->index(row, 0));
                    front.edit->Execute(); // pending deletions cannot be edited
                }
            }
        }
        EXPECT_EQ(types, 21);
        return saved;
    }
    void ExpectUnchanged(const QMap<QString, QStringList>& before) {
        const QMap<QString, QStringList> after = LatestRows(store->Database());
        EXPECT_EQ(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
};

// Each type's demo records in books 1 to 3: 3 or 5 per book, of which one awaits deletion.
constexpr int kEditableDemoRecords = 21 * (2 + 3 + 3 + 1);

TEST_F(UnchangedSave, EveryDemoRecordSavedUnchangedStaysAsItWas) {
    const QMap<QString, QStringList> before = LatestRows(store->Database());
    EXPECT_EQ(SaveEveryRecordUnchanged(), kEditableDemoRecords);
    ExpectUnchanged(before);
}

// Sales agents closed, a fund retired, beneficiaries gone and the trust groups of book 1
// moved away after the records were made: saved unchanged, every record stays as it was.
TEST_F(UnchangedSave, RecordsWhoseCodesLeftTheListsStayAsTheyWere) {
    store->Database().Exec("DELETE FROM sales_agent; DELETE FROM counterparty;"
                           " DELETE FROM fund WHERE vc_jjdm IN ('TR0001', 'ZG3002');"
                           " UPDATE trust_group SET l_book = 2 WHERE l_book = 1");
    const QMap<QString, QStringList> before = LatestRows(store->Database());
    EXPECT_EQ(SaveEveryRecordUnchanged(), kEditableDemoRecords);
    ExpectUnchanged(before);
}

} // namespace
