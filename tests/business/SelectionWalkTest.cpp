/*
 * Checks which ids the batch walk offers for a command when every row of a list frame is selected.
 * The fixture's refresh callback rebuilds the data from `source`, so a test changes the rows by
 * assigning `source` and calling RefreshList. Offered then runs the walk as kChecker with every
 * right bit set, which leaves the record flags and the filter to decide the result.
 */
#include "business/common/RecordFlags.h"
#include "business/common/RecordRule.h"
#include "framework/Base_ListFrame.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "tests/support/Recordset.h"
#include "tests/support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

constexpr int kChecker = 7;

struct Listed {
    int id;
    int flag;
};

DataSetPtr ListOf(const QList<Listed>& records) {
    // The maker is "2" in each row while kChecker is 7, so no row counts as the checker's own.
    Recordset recordset({{"l_id", "int"}, {"l_ztbh", "int"}, {"l_xgbz", "int"}, {"vc_maker"}});
    for (const Listed& r : records)
        recordset.Row({r.id, 1, r.flag, "2"});
    DataSetPtr data;
    QString error;
    EXPECT_TRUE(XmlToRecordSet(recordset.Xml(), data, &error)) << error.toStdString();
    return data;
}

// The batch walk over a multiple selection reads each selected record's own row: after a
// reload that brings the records back in another order with other flags, and under a filter.
class SelectionWalk : public ::testing::Test {
protected:
    SelectionWalk() : frame(new TBaseListFrame(&window)) {
        frame->SetLookField("l_id");
        frame->SetOnRefresh([this](DataSetPtr& shown) { shown = ListOf(source); });
        frame->SetVerifyModes(TBaseListFrame::vmUndo);
        frame->SetVerifyEnabled(true);
        source = {{10, 1}, {20, 0}, {30, 2}, {40, 0}, {50, 3}, {60, 1}};
        frame->RefreshList();
        frame->SetMultiSelect(true);
        const int selectColumn = frame->FindColumn("_Select", false)->Index();
        frame->SelectTitleClick(selectColumn); // clears the current row's selection
        frame->SelectTitleClick(selectColumn); // selects every row
    }

    QList<int> Offered(const char* act) const {
        QList<int> ids;
        const QVariant selects =
            CollectFrameActionIDs(*frame, act, kChecker, [](int) { return ~0; });
        for (const QVariant& id : ActionIDs(selects))
            ids.append(id.toInt());
        return ids;
    }

    ScriptedHost host;
    QWidget window;
    TBaseListFrame* frame;
    QList<Listed> source;
};

TEST_F(SelectionWalk, OffersTheRecordsTheirOwnRowsAllow) {
    // The flags 1, 2 and 3 sit on 10, 30, 50 and 60; 20 and 40 carry 0 and go to delete instead.
    EXPECT_EQ(Offered("verify"), (QList<int>{10, 30, 50, 60}));
    EXPECT_EQ(Offered("delete"), (QList<int>{20, 40}));
}

TEST_F(SelectionWalk, AfterAReloadInAnotherOrderEachIdReadsItsNewRow) {
    source = {{60, 0}, {50, 0}, {40, 1}, {30, 0}, {20, 2}, {10, 1}};
    frame->RefreshList();
    // The reload lists 40 before 20 before 10, yet the ids keep the order in which they were
    // selected.
    EXPECT_EQ(Offered("verify"), (QList<int>{10, 20, 40})) << "in selection order";
    EXPECT_EQ(Offered("delete"), (QList<int>{30, 50, 60}));
    EXPECT_EQ(CountFrameActionIDs(
                  *frame, "undo", kChecker, [](int) { return ~0; }, 100),
              3);
}

TEST_F(SelectionWalk, ARecordFilteredOutIsNotOffered) {
    ASSERT_TRUE(frame->dsData()->SetFilter("l_id<>30"));
    EXPECT_EQ(Offered("verify"), (QList<int>{10, 50, 60}));
    // Clearing the filter brings 30 back without another selection click, so filtering hides a
    // selected record but does not unselect it.
    ASSERT_TRUE(frame->dsData()->SetFilter(""));
    EXPECT_EQ(Offered("verify"), (QList<int>{10, 30, 50, 60}));
}

} // namespace
