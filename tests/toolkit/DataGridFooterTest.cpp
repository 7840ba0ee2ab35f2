/*
 * Checks the sums a footer shows under a grid: which columns are added up, over which rows, in
 * what format and at which place. One table of columns feeds the data set, the grid and the
 * expected texts, so a new case is one new entry. Painting is judged from a grabbed image by
 * looking for dark pixels between column edges. The last test needs no footer and adds up a large
 * column directly.
 */
#include "platform/toolkit/DataGridFooter.h"
#include "platform/toolkit/DataGrid.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One column as a business type may declare it, its cells in rows 1..4 (row 1 is the one
// the filter leaves out), and the sums it should show.
struct ColumnCase {
    const char* field;
    FieldType type;
    int scale;
    const char* format;
    bool codes; // a code list turns numbers into texts: nothing to add up
    // An empty entry leaves the cell unset; it adds nothing to the sum, but its row still counts.
    std::optional<double> cells[4];
    const char* all;      // sum of the four rows, null when the column is not summed
    const char* filtered; // of rows 2..4
};

// For en_je, 1000.5 + 234 - 0.25 gives 1,234.25, and 233.75 without row 1. A summed column with no
// values at all, en_sgje, still shows "0.00". The last three get no sum: a float with scale 0 and
// an empty format, a column with a code list, and a date.
const ColumnCase kColumns[] = {
    {"en_je",
     FieldType::Float,
     2,
     ",##0.00",
     false,
     {1000.5, std::nullopt, 234, -0.25},
     "1,234.25",
     "233.75"},
    {"en_fe",
     FieldType::Decimal,
     4,
     ",0.0000",
     false,
     {1.0001, 2.5, std::nullopt, 0.1},
     "3.6001",
     "2.6000"},
    {"l_sl",
     FieldType::Integer,
     0,
     "#,##0",
     false,
     {1000, 2000, 3000, std::nullopt},
     "6,000",
     "5,000"},
    {"en_sgje",
     FieldType::Float,
     2,
     ",##0.00",
     false,
     {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
     "0.00",
     "0.00"},
    {"en_rate", FieldType::Float, 0, "", false, {1, 2, 3, 4}, nullptr, nullptr},
    {"l_xgbz", FieldType::Integer, 0, "#,##0", true, {0, 1, 2, 3}, nullptr, nullptr},
    {"d_rq",
     FieldType::DateTime,
     0,
     "yyyy-MM-dd",
     false,
     {45000, 45001, 45002, 45003},
     nullptr,
     nullptr},
};

struct FooterFixture : ::testing::Test {
    DataSetPtr data = std::make_shared<DataSet>();
    QWidget window;
    DataGrid* grid = new DataGrid(&window);
    DataGridFooter* footer = nullptr;
    int id = -1;

    FooterFixture() {
        id = data->AddField("l_id", FieldType::Integer);
        for (const ColumnCase& c : kColumns) {
            const int field = data->AddField(c.field, c.type, c.scale);
            data->SetDisplayFormat(field, c.format);
        }
        for (int r = 0; r < 4; ++r) {
            const int row = data->AppendRow();
            // Numbers the rows 1 to 4, so the filter "l_id>1" leaves out the first.
            data->SetInt(row, id, r + 1);
            for (const ColumnCase& c : kColumns) {
                const int field = data->FieldIndex(c.field);
                if (!c.cells[r])
                    continue;
                // Decimals go in as whole numbers of ten-thousandths, 1.0001 as 10001, which fits
                // the scale of 4 in the table; a decimal entry with another scale needs another
                // factor. Rounding matters because the product in doubles may fall just short of
                // the whole number.
                if (c.type == FieldType::Decimal)
                    data->SetScaled(row, field, qRound64(*c.cells[r] * 10000));
                else
                    data->SetValue(row, field, *c.cells[r]);
            }
        }
        grid->AddColumn("l_id");
        for (const ColumnCase& c : kColumns) {
            DataGridColumn* column = grid->AddColumn(c.field);
            if (c.codes)
                column->SetCodeList({"0", "1", "2", "3"}, {"正常", "新增", "修改", "删除"});
        }
        grid->SetDataSet(data);
        footer = new DataGridFooter(grid, &window);
        window.resize(900, 300);
        grid->setGeometry(0, 0, 900, 240);
        footer->setGeometry(0, 240, 900, footer->sizeHint().height());
        window.show();
        QApplication::processEvents();
    }

    // Looks totals up by the column's index in the grid. A null total means the column is not
    // summed, which is different from a sum of "0.00".
    void ExpectSums(const ListTotals& totals, bool filtered) const {
        for (const ColumnCase& c : kColumns) {
            const ColumnTotal* total = totals.Of(grid->FindColumn(c.field)->Index());
            const char* expected = filtered ? c.filtered : c.all;
            if (!expected) {
                EXPECT_EQ(total, nullptr) << c.field << " is not an amount or a quantity";
                continue;
            }
            // Ends this helper on failure, not the test that called it, and keeps the next line
            // from reading through null.
            ASSERT_NE(total, nullptr) << c.field;
            EXPECT_EQ(total->text, expected) << c.field;
        }
    }
};

TEST_F(FooterFixture, SumsTheAmountAndQuantityColumnsInTheirDisplayFormats) {
    EXPECT_EQ(footer->Shown().count, 4);
    EXPECT_EQ(footer->Label(0), "合计 4 条");
    ExpectSums(footer->Shown(), false);
    EXPECT_EQ(footer->LineCount(), 1);
}

TEST_F(FooterFixture, FollowsTheFilterAndTheReload) {
    ASSERT_TRUE(data->SetFilter("l_id>1"));
    EXPECT_EQ(footer->Label(0), "合计 3 条");
    ExpectSums(footer->Shown(), true);
    ASSERT_TRUE(data->SetFilter(""));
    ExpectSums(footer->Shown(), false);

    // A reload into the same data set: rows appended without a signal of their own.
    const int row = data->AppendRow();
    data->SetInt(row, id, 5);
    data->SetFloat(row, data->FieldIndex("en_je"), 0.75);
    // The new row counts once the model reloads: five rows, and 1,234.25 + 0.75 = 1,235.00.
    grid->GridModel()->Reload();
    EXPECT_EQ(footer->Label(0), "合计 5 条");
    EXPECT_EQ(footer->Shown().Of(grid->FindColumn("en_je")->Index())->text, "1,235.00");
}

TEST_F(FooterFixture, HiddenColumnsAreNotSummedAndShownAgainThey) {
    const int amount = grid->FindColumn("en_je")->Index();
    grid->Column(amount)->SetVisible(false);
    // The index still names the same column while it is hidden; just its total is gone.
    EXPECT_EQ(footer->Shown().Of(amount), nullptr);
    grid->Column(amount)->SetVisible(true);
    ASSERT_NE(footer->Shown().Of(amount), nullptr);
}

// Where the first line's text is drawn between two x positions of the footer.
std::pair<int, int> InkBetween(const QImage& image, int from, int to, int lineHeight) {
    int first = -1;
    int last = -1;
    for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x)
        for (int y = 1; y <= lineHeight; ++y)
            if (image.pixelColor(x, y).lightness() < 100) {
                first = first < 0 ? x : first;
                last = x;
            }
    return {first, last};
}

// Each sum stands right-aligned under its column as the grid scrolls sideways, and a
// scrolled column's sum never shows under the frozen ones.
TEST_F(FooterFixture, SumsStayUnderTheirColumnsWhenScrolledSideways) {
    // Eight columns of 150 make 1200, wider than the 900 of the grid, so there is room to scroll.
    for (int c = 0; c < grid->ColumnCount(); ++c)
        grid->Column(c)->SetWidth(150);
    grid->SetFrozenCols(1);
    QApplication::processEvents();
    const int amount = grid->FindColumn("en_je")->Index();
    const int line = grid->RowHeight();
    // Column positions are relative to the grid's viewport, while the image starts at the footer's
    // left edge; going through the window brings both onto one scale.
    auto columnSpan = [&](int column) {
        const QPoint left(grid->columnViewportPosition(column), 0);
        const int x = grid->viewport()->mapTo(&window, left).x() - footer->x();
        return std::pair{x, x + grid->columnWidth(column)};
    };
    const int frozenRight = columnSpan(0).second;
    for (const int scrolled : {0, 120, 140}) {
        grid->horizontalScrollBar()->setValue(scrolled);
        const QImage image = footer->grab().toImage();
        const auto [left, right] = columnSpan(amount);
        // Starts at the frozen edge when the column reaches under it, so that text in the frozen
        // part isn't taken for the sum.
        const auto [first, last] = InkBetween(image, std::max(left, frozenRight), right, line);
        ASSERT_GE(first, 0) << "scrolled " << scrolled;
        EXPECT_GE(last, right - 8) << "right-aligned, scrolled " << scrolled;
        EXPECT_LE(last, right - 2) << "scrolled " << scrolled;
        if (left < frozenRight) { // partly under the frozen column: cut at its edge
            EXPECT_EQ(InkBetween(image, frozenRight - 40, frozenRight, line).first, -1);
        }
    }
}

// Scrolled sideways until every summed column is out of view, the count still shows at the
// left: the sums scrolled away no longer claim its room.
TEST_F(FooterFixture, TheCountStaysWhenTheSumsAreScrolledAway) {
    // Columns 0 to 4 are l_id and the four summed ones; the wide rest gives 750 + 1200 = 1950 in
    // all, enough to scroll the sums fully away.
    for (int c = 0; c < grid->ColumnCount(); ++c)
        grid->Column(c)->SetWidth(c <= 4 ? 150 : 400);
    grid->SetFrozenCols(1);
    QApplication::processEvents();
    const int line = grid->RowHeight();
    const int frozenRight =
        grid->viewport()->mapTo(&window, QPoint(grid->columnViewportPosition(0), 0)).x() -
        footer->x() + grid->columnWidth(0);
    QScrollBar* bar = grid->horizontalScrollBar();
    for (const int scrolled : {0, bar->maximum()}) {
        bar->setValue(scrolled);
        const QImage image = footer->grab().toImage();
        EXPECT_GE(InkBetween(image, 0, frozenRight, line).first, 0) << "scrolled " << scrolled;
    }
    const int summed = grid->FindColumn("en_sgje")->Index();
    // Confirms the premise of the loop above: with the bar still at its end, the last summed
    // column finishes behind the frozen one.
    ASSERT_LE(grid->columnViewportPosition(summed) + grid->columnWidth(summed),
              grid->columnViewportPosition(0) + grid->columnWidth(0))
        << "the last summed column is out of view at the end";
}

TEST_F(FooterFixture, SecondLineSumsTheSelectedRows) {
    std::vector<int> chosen{1, 2, 3};
    int asked = 0;
    // The footer is given a function to ask, not a list, so it can't notice by itself that the
    // chosen rows differ.
    footer->SetSelectedRows([&] {
        ++asked;
        return chosen;
    });
    EXPECT_EQ(footer->LineCount(), 2);
    EXPECT_GT(footer->sizeHint().height(), grid->RowHeight() * 2);
    EXPECT_EQ(footer->Label(1), "选中 3 条");
    const int amount = grid->FindColumn("en_je")->Index();
    const int shares = grid->FindColumn("en_fe")->Index();
    // Rows are counted from 0 here, so 1, 2 and 3 are the same rows the filter keeps, with the
    // same sums.
    EXPECT_EQ(footer->Selected()->Of(amount)->text, "233.75");
    EXPECT_EQ(footer->Selected()->Of(shares)->text, "2.6000");
    footer->Selected();
    EXPECT_EQ(asked, 1) << "computed once until the selection changes";

    chosen = {0};
    // Needed after each change of the chosen rows: the sums are kept after the first request, and
    // without this call the old ones would still show.
    footer->SelectionChanged();
    EXPECT_EQ(footer->Label(1), "选中 1 条");
    EXPECT_EQ(footer->Selected()->Of(amount)->text, "1,000.50");
    EXPECT_EQ(footer->Label(0), "合计 4 条");

    // Taking the function away removes the second line, and Selected() then gives null.
    footer->SetSelectedRows(nullptr);
    EXPECT_EQ(footer->LineCount(), 1);
    EXPECT_EQ(footer->Selected(), nullptr);
}

TEST(ColumnTotals, AMillionFloatAmountsAddUpToTheCent) {
    auto data = std::make_shared<DataSet>();
    const int amount = data->AddField("en_je", FieldType::Float, 2);
    data->SetDisplayFormat(amount, ",##0.00");
    data->Reserve(1000000);
    const int first = data->AppendRows(1000000);
    // Half the rows hold 0.1 and half 1e9 + 0.01: 500,000 times 1e9, plus 50,000, plus 5,000. Near
    // 5e14 neighbouring doubles lie 0.0625 apart, so a plain running sum would round at nearly
    // each step and miss the cents. The row count is even, so the result doesn't depend on which
    // kind comes first.
    for (int r = first; r < first + 1000000; ++r)
        data->SetFloat(r, amount, r % 2 ? 0.1 : 1e9 + 0.01);
    DataGrid grid;
    grid.AddColumn("en_je");
    grid.SetDataSet(data);
    const ListTotals totals = ShownTotals(grid);
    ASSERT_EQ(totals.columns.size(), 1u);
    EXPECT_EQ(totals.columns[0].text, "500,000,000,055,000.00");
}

} // namespace
