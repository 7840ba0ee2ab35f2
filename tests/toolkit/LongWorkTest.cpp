/*
 * Checks the progress helper LongWork and the grouped numbers in its label. The work sets a wait
 * cursor at once and opens a modal dialog only after a delay, which the tests set to choose the
 * case they need. They report steps through Next, whose result says whether to go on, and look at
 * the dialog from outside. The delay belongs to no single LongWork, so the fixture restores it
 * after each test.
 */
#include "platform/toolkit/LongWork.h"

#include <QApplication>
#include <QProgressDialog>

#include <gtest/gtest.h>

namespace {

// A dialog that is hidden but still exists counts as not shown, hence the test for visibility.
QProgressDialog* ShownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "LongWorkDialog" && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

// The minus must not count as a digit: -999 stays as it is and does not become -,999.
TEST(GroupedCount, SeparatesThousands) {
    const QList<std::pair<qint64, QString>> cases{{0, "0"},
                                                  {7, "7"},
                                                  {999, "999"},
                                                  {1000, "1,000"},
                                                  {10003, "10,003"},
                                                  {100000, "100,000"},
                                                  {1000000, "1,000,000"},
                                                  {-1234, "-1,234"},
                                                  {-999, "-999"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GroupedCount(value), text) << value;
}

class LongWorkTest : public ::testing::Test {
protected:
    ~LongWorkTest() override { LongWork::SetShowDelay(defaultDelay); }
    // SetShowDelay returns the delay it replaces, which is kept here for the destructor.
    int defaultDelay = LongWork::SetShowDelay(500);
};

TEST_F(LongWorkTest, ShortWorkShowsOnlyTheWaitCursor) {
    {
        LongWork work("导出", 3);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        for (int done = 0; done < 3; ++done)
            EXPECT_TRUE(work.Next(done));
        EXPECT_EQ(ShownDialog(), nullptr);
        EXPECT_FALSE(work.Shown());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LongWorkTest, LongWorkShowsHowFarItIsUntilFinished) {
    LongWork::SetShowDelay(0);
    LongWork work("复核", 10003);
    EXPECT_TRUE(work.Next(3120));
    QProgressDialog* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), "复核 3,120 / 10,003");
    EXPECT_EQ(dialog->value(), 3120);
    EXPECT_EQ(dialog->maximum(), 10003);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(work.Next(10003)); // the last step always shows
    EXPECT_EQ(dialog->labelText(), "复核 10,003 / 10,003");
    work.Finish();
    EXPECT_EQ(ShownDialog(), nullptr);
    // Shown stays true after Finish has closed the dialog: it tells whether one appeared at any
    // time.
    EXPECT_TRUE(work.Shown());
    EXPECT_FALSE(work.Cancelled());
}

TEST_F(LongWorkTest, CancelEndsTheWorkForGood) {
    LongWork::SetShowDelay(0);
    LongWork work("删除", 5);
    ASSERT_TRUE(work.Next(0));
    ASSERT_NE(ShownDialog(), nullptr);
    ShownDialog()->cancel();
    EXPECT_FALSE(work.Next(1));
    EXPECT_TRUE(work.Cancelled());
    // The second call must also return false, so a cancel is remembered and not used up by the
    // first answer.
    EXPECT_FALSE(work.Next(1));
}

} // namespace
