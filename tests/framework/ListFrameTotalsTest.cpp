#include "tests/framework/ListFrameFixture.h"

#include "platform/toolkit/DataGridFooter.h"

namespace {

using namespace listframe_test;

// The frame as a business type declares it: the amount column with its display format.
class ListFrameTotals : public ListFrameFixture {
protected:
    ListFrameTotals() {
        frame->SetOnRefresh([this](DataSetPtr& dataSet) {
            dataSet = ReadRows(source);
            dataSet->SetDisplayFormat(dataSet->FieldIndex("en_je"), ",##0.00");
        });
    }
    DataGridFooter* Footer() const { return frame->findChild<DataGridFooter*>("GridFooter"); }
    QString Sum(int line) const {
        const ListTotals* totals = line == 0 ? &Footer()->Shown() : Footer()->Selected();
        const ColumnTotal* amount = totals ? totals->Of(ColumnOf("en_je")) : nullptr;
        return amount ? amount->text : QString("<none>");
    }
};

TEST_F(ListFrameTotals, FooterUnderTheGridFollowsReloadAndSelection) {
    ASSERT_NE(Footer(), nullptr);
    Load(NumberedRows(5)); // 1000.5 × (1 + … + 5)
    EXPECT_EQ(Footer()->Label(0), "合计 5 条");
    EXPECT_EQ(Sum(0), "15,007.50");
    EXPECT_EQ(Footer()->LineCount(), 1);
    EXPECT_GT(Footer()->geometry().top(), Grid()->geometry().top());

    frame->SetMultiSelect(true); // the current row (the first) is selected
    EXPECT_EQ(Footer()->LineCount(), 2);
    EXPECT_EQ(Footer()->Label(1), "选中 1 条");
    EXPECT_EQ(Sum(1), "1,000.50");
    ClickRow(2, Qt::ControlModifier);
    EXPECT_EQ(Footer()->Label(1), "选中 2 条");
    EXPECT_EQ(Sum(1), "4,002.00");

    Load(NumberedRows(2)); // the third row is gone, and with it from the selection
    EXPECT_EQ(Footer()->Label(0), "合计 2 条");
    EXPECT_EQ(Sum(0), "3,001.50");
    EXPECT_EQ(Footer()->Label(1), "选中 1 条");
    EXPECT_EQ(Sum(1), "1,000.50");

    frame->SetMultiSelect(false);
    EXPECT_EQ(Footer()->LineCount(), 1);
}

} // namespace
