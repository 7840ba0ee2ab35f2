/*
 * Tests the adjustment run over supplementary entries and the check that goes before it. Entries
 * are added by the maker and, where wanted, verified by the checker; then a service is called with
 * books and a period. The check asks a question while entries still wait, and the run marks those
 * in force and records itself. Each test runs on every store engine.
 */
#include "hostapp/store/ServiceError.h"
#include "platform/toolkit/ValueText.h"
#include "tests/store/StoreFixture.h"

#include <QDate>

namespace {

constexpr int kSGBL = 22;
constexpr int kRGBL = 18;

class AdjustmentRunTest : public StoreFixture {
protected:
    // Both dates get the same day, so a case lies inside or outside the period whichever of them
    // is read. The verification uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    qint64 Entry(int lb, const char* qrrq, bool verified) {
        const qint64 id = AddTa(lb, maker, {{"qrrq", qrrq}, {"clrq", qrrq}});
        if (verified) {
            EXPECT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
        }
        return id;
    }
    // The period travels as whole OLE day numbers, unlike the yyyymmdd text of the entries.
    static QString Period(const QString& books, QDate begin, QDate end) {
        return Document("Params", {{"ztbh", books},
                                   {"begindate", QString::number(int(DateToOle(begin)))},
                                   {"enddate", QString::number(int(DateToOle(end)))}});
    }
    QString January() const { return Period("1,2", {2025, 1, 1}, {2025, 1, 31}); }
    // A missing row gives "<gone>", so a lost entry cannot pass for an unmarked "0".
    QString Adjusted(qint64 id) {
        const QStringList row = Row("SELECT l_tzbz FROM ta_record WHERE l_id = ?", {id});
        return row.isEmpty() ? "<gone>" : row.first();
    }
};

TEST_P(AdjustmentRunTest, CheckAsksWhileEntriesOfThePeriodAwaitVerification) {
    // Of the four waiting entries only those of January 10 and 11 count for kSGBL, hence the 2 in
    // the question; the kRGBL entry makes the 1 in the other check.
    const qint64 pending = Entry(kSGBL, "20250110", false);
    Entry(kSGBL, "20250111", false);
    Entry(kSGBL, "20250201", false); // outside the period
    Entry(kRGBL, "20250110", false); // the other supplementary type
    const auto check = Call("Cal_sgbltzCheck", January(), maker);
    EXPECT_EQ(check.status, ServiceStatus::Question);
    EXPECT_EQ(check.error, "所选账套在2025-01-01至2025-01-31期间还有2条申购补录记录等待复核，"
                           "调帐将不处理这些记录。是否继续调帐？");
    const auto other = Call("Cal_rgbltzCheck", January(), maker);
    EXPECT_EQ(other.status, ServiceStatus::Question);
    EXPECT_TRUE(other.error.contains("1条认购补录记录")) << other.error;

    ASSERT_EQ(ById("RIViru_Verify_XT", pending, checker).status, 0);
    // pending + 1 is the entry of January 11. This relies on the second Entry call following the
    // first directly and getting the next id.
    ASSERT_EQ(ById("RIViru_Undo_XT", pending + 1, checker).status, 0);
    EXPECT_EQ(Call("Cal_sgbltzCheck", January(), maker).status, 0);
}

TEST_P(AdjustmentRunTest, RunMarksTheEntriesInForceAndRecordsItself) {
    const qint64 inForce = Entry(kSGBL, "20250110", true);
    const qint64 pending = Entry(kSGBL, "20250112", false);
    const qint64 modified = Entry(kSGBL, "20250113", true);
    // The date is sent again as January 13, so the entry stays in the period and only the edit
    // after its verification can keep it out of the run.
    Attributes edit = With(TaFields(kSGBL, kBook1, "F1", group1), {{"qrrq", "20250113"}});
    edit.append({"id", QString::number(modified)});
    ASSERT_EQ(Call("RIViru_Edit_XT", Document("Params", edit), maker).status, 0);
    const qint64 outside = Entry(kSGBL, "20250301", true);
    const qint64 otherType = Entry(kRGBL, "20250110", true);
    const int audits = AuditCount();

    const auto run = Call("Cal_sgbltz", January(), maker);
    EXPECT_EQ(run.status, 1) << run.error;
    EXPECT_EQ(Adjusted(inForce), "1");
    // Each of these fails one condition: not verified, edited since, outside January, or of the
    // other type.
    for (const qint64 id : {pending, modified, outside, otherType})
        EXPECT_EQ(Adjusted(id), "0") << id;
    EXPECT_EQ(AuditCount(), audits + 1);

    // No WHERE is needed, as this run is the only one in the table. The row holds type 22, the
    // books as sent, the period turned back into yyyymmdd, the count 1 for inForce, and the maker.
    const QStringList row =
        Row("SELECT l_lb, vc_books, d_begin, d_end, l_count, l_user FROM adjustment_run");
    EXPECT_EQ(row.join("|"), QString("22|1,2|20250101|20250131|1|%1").arg(maker));
}

// The check is refused just like the run, so a viewer does not even get the question. The message
// names book 1, the first of "1,2".
TEST_P(AdjustmentRunTest, RunsNeedTheEditRightOnEveryBook) {
    for (const char* service : {"Cal_sgbltzCheck", "Cal_sgbltz", "Cal_rgbltzCheck", "Cal_rgbltz"}) {
        const auto answer = Call(service, January(), viewer);
        EXPECT_EQ(answer.status, ServiceStatus::NoRight) << service;
        EXPECT_EQ(answer.error, "您没有账套1的修改权限") << service;
    }
}

STORE_TEST_ON_EVERY_ENGINE(AdjustmentRunTest);

} // namespace
