/*
 * Tests the audit table of the store: its rows can be added but not changed or removed, and a
 * service call that changes a record leaves its user, service, record id and the rows before and
 * after. The tests change records through the services, then read the newest audit row and parse
 * its JSON snapshots. Each test runs on every store engine.
 */
#include "tests/store/StoreFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class AuditTest : public StoreFixture {
protected:
    // The highest l_id is the latest change, so this has to be read before another audited call is
    // made.
    QStringList LastAudit() {
        QStringList row = Row("SELECT l_user, vc_service, l_record, vc_before, vc_after FROM audit"
                              " ORDER BY l_id DESC LIMIT 1");
        // Makes a null column and an empty text compare alike.
        row.replaceInStrings("<null>", "");
        return row;
    }
};

TEST_P(AuditTest, RowsCannotBeChangedOrRemoved) {
    // Puts at least one row into the table, so that the UPDATE and DELETE below have something to
    // be refused on.
    AddTa(1, maker);
    const int count = AuditCount();
    ASSERT_GT(count, 0);
    EXPECT_EQ(Exec("UPDATE audit SET vc_after = 'forged'"), "audit rows cannot be changed");
    EXPECT_EQ(Exec("DELETE FROM audit"), "audit rows cannot be deleted");
    EXPECT_EQ(Exec("INSERT INTO audit (d_time, l_user, vc_service, vc_before, vc_after) "
                   "VALUES (" +
                   store->Database().Now() + ", 1, 's', '', '')"),
              "ok");
    // One more than before: the insert went in and the refused DELETE took nothing away.
    EXPECT_EQ(AuditCount(), count + 1);
}

TEST_P(AuditTest, ChangeIsRecordedWithItsRowsBeforeAndAfter) {
    const qint64 id = AddTa(1, maker);
    QStringList audit = LastAudit();
    ASSERT_EQ(audit.size(), 5);
    EXPECT_EQ(audit[0], QString::number(maker));
    EXPECT_EQ(audit[1], "RIViru_Add_XT");
    EXPECT_EQ(audit[2], QString::number(id));
    EXPECT_EQ(audit[3], "");

    // Only sgsl differs from the fields AddTa used, so the snapshots show 1000 before and 4321
    // after, with l_xgbz at 1 after the edit.
    Attributes edit = With(TaFields(1, kBook1, "F1", group1), {{"sgsl", "4321"}});
    edit.append({"id", QString::number(id)});
    ASSERT_EQ(Call("RIViru_Edit_XT", Document("Params", edit), maker).status, 0);
    audit = LastAudit();
    ASSERT_EQ(audit.size(), 5);
    const QJsonArray before = QJsonDocument::fromJson(audit[3].toUtf8()).array();
    const QJsonArray after = QJsonDocument::fromJson(audit[4].toUtf8()).array();
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(before[0].toObject()["l_sgsl"].toDouble(), 1000);
    EXPECT_EQ(after[0].toObject()["l_sgsl"].toDouble(), 4321);
    EXPECT_EQ(after[0].toObject()["l_xgbz"].toInt(), 1);

    // Has to be set before the deletion: with the switch at 0 no row of the record is left
    // afterwards, and the after side of the audit is empty.
    store->SetParameter(0, "FHSZ_RIVIRUSFFH", "0");
    ASSERT_EQ(Call("RIViru_Del_Info_XT",
                   Document("Params", {{"fhzt", "0"}, {"id", QString::number(id)}}), admin)
                  .status,
              0);
    audit = LastAudit();
    EXPECT_EQ(audit[1], "RIViru_Del_Info_XT");
    EXPECT_EQ(audit[4], "");
}

STORE_TEST_ON_EVERY_ENGINE(AuditTest);

} // namespace
