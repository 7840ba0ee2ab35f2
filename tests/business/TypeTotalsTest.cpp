/*
 * Checks, for every registered business type, which list columns the grid footer sums and how it
 * formats the sums. Each case names the type's amount and share columns; ListAnswer builds a
 * four-row answer from the type's own column declarations, and the fixture loads it into a real
 * list frame. The test then changes the filter and the selection and compares the footer's total
 * and selection lines with the expected texts. The steps of that test build on one another, since
 * the selection made early is carried through the later filter changes.
 */
#include "business/common/ServiceNames.h"
#include "business/registry/BusinessRegistry.h"
#include "platform/toolkit/DataGrid.h"
#include "platform/toolkit/DataGridColumn.h"
#include "platform/toolkit/DataGridFooter.h"
#include "tests/business/BusinessTest.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Recordset.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <ostream>

namespace {

// Every business type with the list columns it sums: its amounts (two decimals) and its
// shares (the book's share decimals, four here).
struct TotalsCase {
    const char* code;
    // Names are given in lower case, because ListAnswer and FieldOf lower the declared field names
    // before comparing.
    QStringList amounts;
    QStringList shares;
};

void PrintTo(const TotalsCase& c, std::ostream* os) {
    *os << c.code;
}

const QStringList kSubscription{"en_sgje", "en_hksxf", "en_lxfy", "en_sglx_bgh"};
const QStringList kOffering{"en_sgje", "en_lxfy", "en_sglx_bgh"}; // no POS fee

// The order has to follow the registry, as the test below compares the two lists of codes element
// by element.
const QList<TotalsCase>& Cases() {
    static const QList<TotalsCase> cases{
        {"RG", kOffering, {"l_sgsl"}},
        {"RGBL", kOffering, {"l_sgsl"}},
        {"SG", kSubscription, {"l_sgsl"}},
        {"SGBL", kSubscription, {"l_sgsl"}},
        {"SYQZR", {}, {"l_sgsl"}},
        {"FEZZBGJ", {}, {"l_shsl"}},
        {"FHZT", {"en_sgje"}, {"l_sgsl"}},
        {"DLSFF", {"en_je"}, {}},
        {"RGKDZ", {"en_je", "en_hksxf"}, {}},
        {"SGKDZ", {"en_je", "en_hksxf"}, {}},
        {"RGTK", {"en_je"}, {}},
        {"SGTK", {"en_je"}, {}},
        {"RSGLXFH", {"en_je"}, {}},
        {"RSGLXDZ", {"en_je"}, {}},
        {"QPLXJT", {"en_je"}, {}},
        {"QPLXFH", {"en_je"}, {}},
        {"SHKZF", {"en_je"}, {}},
        {"SHFZF", {"en_je"}, {}},
        {"FHKZF", {"en_je"}, {}},
        {"RGFZF", {"en_je"}, {}},
        {"SGFZF", {"en_je"}, {}},
    };
    return cases;
}

TEST(TypeTotals, TheTableHasEveryRegisteredType) {
    QStringList registered;
    for (const BusinessRegistryRow& row : BusinessRegistry())
        registered.append(row.type.code);
    QStringList tabled;
    for (const TotalsCase& c : Cases())
        tabled.append(c.code);
    // Comparing whole lists catches a missing, a surplus and a moved type alike, so a newly
    // registered type fails here until its sums are entered in the table.
    EXPECT_EQ(tabled, registered);
}

// Four records; in every summed column 1234.5, Null, 0.126 and 1000.
const double kCells[] = {1234.5, 0, 0.126, 1000};
// The 0 at this index of kCells is a placeholder that is never sent: ListAnswer answers Null for
// this row.
constexpr int kNullRow = 1;

// The list answer: every column the type declares, the summed ones with the cells above;
// other numbers (periods, trust groups, codes) are numbers too, so that only the formats decide.
QString ListAnswer(const TATypeDecl& type, const TotalsCase& c) {
    // These two columns come first in every answer, and the type's declared columns follow from
    // index 2 on.
    QList<Recordset::Column> columns{{"l_id", "int"}, {"L_XGBZ", "int"}};
    for (const TColumnDecl& column : type.list.columns) {
        const QString field = column.field.toLower();
        const bool summed = c.amounts.contains(field) || c.shares.contains(field);
        // Numbers are recognised by prefix: l_qc is answered as an int although it is not summed,
        // so a footer that added up every numeric column would show a sum too many.
        const bool number = summed || field.startsWith("l_") || field.startsWith("en_");
        columns.append({column.field, number ? (summed ? "r8" : "int") : "string"});
    }
    Recordset recordset(columns);
    for (int r = 0; r < 4; ++r) {
        // The ids are 10, 20, 30 and 40, so the filter l_id>10 used below hides exactly the first
        // row.
        QVariantList row{(r + 1) * 10, 0};
        for (qsizetype i = 2; i < columns.size(); ++i) {
            const QString field = columns[i].name.toLower();
            // Only summed columns were given the type r8 above, so the type alone tells where the
            // kCells values belong.
            if (columns[i].type == "r8")
                row.append(r == kNullRow ? QVariant() : QVariant(kCells[r]));
            else if (columns[i].type == "int")
                row.append(r + 1);
            else
                row.append(QString("文本%1").arg(r + 1));
        }
        recordset.Row(row);
    }
    return recordset.Xml();
}

void CtrlClick(QWidget* target, QPoint at) {
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    // sendEvent delivers the event before it returns, so the press is handled before the release
    // is sent; processEvents then lets posted updates run before the footer is read.
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, {},
                        Qt::ControlModifier);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

class TypeTotals : public BusinessTest<TotalsCase> {
protected:
    // The row may be null when the code is not registered. The constructor then returns early and
    // leaves frame null, and the test reports it with its first assertion, since GoogleTest's
    // ASSERT macros cannot be used in a constructor.
    TypeTotals() : row(FindRegistryRow(Type().code)) {
        // Gives book 1 four share decimals, hence share sums such as 1,234.5000 beside amounts
        // such as 1,234.50.
        host.SetParam(1, "JCSZ_ZCFEXSWS", "4");
        if (!row)
            return;
        // The answer has to be scripted before RefreshList below requests the list.
        host.Answer(ServiceName(row->type, RecordService::List), 0,
                    ListAnswer(row->declaration(), Type()));
        // The callback supplies the query parameters directly and returns true, so the frame can
        // load without anyone entering a condition. Its ztbh is 1, the book whose share decimals
        // were set above.
        frame = row->create(&owner, row->type.code, [](QString& xml) {
            xml = R"(<param ztbh="1" begindate="20240101" enddate="20240131" fhzt="1"/>)";
            return true;
        });
        owner.resize(1200, 500);
        frame->setGeometry(0, 0, 1200, 500);
        // The window is shown at a fixed size so that the grid is laid out and ToggleRow finds
        // real cell positions to click.
        owner.show();
        frame->RefreshList();
        QApplication::processEvents();
    }

    DataGridFooter* Footer() const { return frame->findChild<DataGridFooter*>("GridFooter"); }
    DataGrid* Grid() const { return frame->DBGridEh1; }
    QString FieldOf(int gridColumn) const {
        return Grid()->Column(gridColumn)->FieldName().toLower();
    }
    // The summed columns' fields and their texts on one line of the footer.
    QMap<QString, QString> Sums(const ListTotals& totals) const {
        // Keyed by field, the result does not depend on the grid's column order, and a column
        // summed without being in the table shows up as an extra key.
        QMap<QString, QString> sums;
        for (const ColumnTotal& total : totals.columns)
            sums.insert(FieldOf(total.gridColumn), total.text);
        return sums;
    }
    // What the line must show: the amounts with two decimals, the shares with four.
    QMap<QString, QString> Expected(const QString& amount, const QString& share) const {
        QMap<QString, QString> sums;
        for (const QString& field : Type().amounts)
            sums.insert(field, amount);
        for (const QString& field : Type().shares)
            sums.insert(field, share);
        return sums;
    }
    // The position counts the rows the grid currently shows, so under a filter the same number
    // means another record.
    void ToggleRow(int position) {
        const int column = Grid()->FindColumn("vc_jjdm")->Index();
        const QModelIndex cell = Grid()->model()->index(position, column);
        // visualRect answers in viewport coordinates, so the cell must be scrolled into view first
        // or the click could land outside the viewport.
        Grid()->scrollTo(cell);
        CtrlClick(Grid()->viewport(), Grid()->visualRect(cell).center());
    }

    const BusinessRegistryRow* row;
    QWidget owner;
    TBaseListFrame* frame = nullptr;
};

TEST_P(TypeTotals, FooterSumsTheDeclaredAmountsAndSharesOfTheRowsShownAndSelected) {
    ASSERT_NE(row, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Footer(), nullptr);
    ASSERT_EQ(frame->dsData()->RecordCount(), 4);

    // Null counts as nothing; every other number column (codes, periods, groups) is no sum.
    EXPECT_EQ(Footer()->Label(0), "合计 4 条");
    // 1234.5 + 0.126 + 1000 = 2234.626, shown as 2,234.63 with two decimals and 2,234.6260 with
    // four.
    EXPECT_EQ(Sums(Footer()->Shown()), Expected("2,234.63", "2,234.6260"));

    ASSERT_TRUE(frame->dsData()->SetFilter("l_id>10"));
    EXPECT_EQ(Footer()->Label(0), "合计 3 条");
    // Without the row of id 10 the sum is 0.126 + 1000 = 1000.126; the Null row still counts among
    // the 3 records.
    EXPECT_EQ(Sums(Footer()->Shown()), Expected("1,000.13", "1,000.1260"));
    ASSERT_TRUE(frame->dsData()->SetFilter(""));

    // Multi-selection starts with the current record, so the cursor must be on the first row for
    // the sum 1234.5 expected below.
    frame->dsData()->First();
    frame->SetMultiSelect(true); // the current record, the first, is selected
    ASSERT_EQ(Footer()->LineCount(), 2);
    EXPECT_EQ(Footer()->Label(1), "选中 1 条");
    EXPECT_EQ(Sums(*Footer()->Selected()), Expected("1,234.50", "1,234.5000"));
    // Adds the Null row and the 0.126 row to the selection: 1234.5 + 0.126 = 1234.626, with 3 rows
    // counted.
    ToggleRow(1);
    ToggleRow(2);
    EXPECT_EQ(Footer()->Label(1), "选中 3 条");
    EXPECT_EQ(Sums(*Footer()->Selected()), Expected("1,234.63", "1,234.6260"));

    // Only the selected rows still shown count.
    ASSERT_TRUE(frame->dsData()->SetFilter("l_id>10"));
    EXPECT_EQ(Footer()->Label(1), "选中 2 条");
    // The filter hides the selected 1234.5 row, which leaves Null and 0.126.
    EXPECT_EQ(Sums(*Footer()->Selected()), Expected("0.13", "0.1260"));
    ASSERT_TRUE(frame->dsData()->SetFilter(""));

    // With the filter gone the first row is selected again, so this click deselects it and the
    // next one deselects the 0.126 row. Only the Null row remains, and its sum must read as zero
    // instead of being blank.
    ToggleRow(0);
    ToggleRow(2);
    EXPECT_EQ(Footer()->Label(1), "选中 1 条");
    EXPECT_EQ(Sums(*Footer()->Selected()), Expected("0.00", "0.0000")) << "the Null row";
    EXPECT_EQ(Footer()->Label(0), "合计 4 条");
}

// Each test instance is named after its type's code, so a failure shows the business type at once.
INSTANTIATE_TEST_SUITE_P(Registry, TypeTotals, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
