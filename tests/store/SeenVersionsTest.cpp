/*
 * Checks that a desk can change a record only if the version it last saw is still the current one.
 * The tests open sessions with DeskSession, let them read through ListOn or ItemOn, move the
 * record from one desk and then try to change it from another, with ExpectStale checking the
 * refusal. Reading is therefore part of the setup: an ItemOn whose result is dropped is there to
 * make the desk see the current version. What a desk has seen belongs to its session, and its own
 * accepted changes bring it up to date.
 */
#include "hostapp/store/ServiceError.h"
#include "tests/store/StoreFixture.h"

namespace {

constexpr int kSG = 1;
const QString kStale = "记录已被其他用户修改，请刷新后再操作";

// Desks are host sessions: each remembers the versions it was shown.
class SeenVersionsTest : public StoreFixture {
protected:
    HostServices::ServiceAnswer On(const Session& desk, const QString& service,
                                   const QString& xml) {
        return store->Call(service, xml, desk);
    }
    // An edit sends all the fields of the record, not just the changed one, so accepting an
    // outdated edit would also put back every other field.
    QString EditXml(qint64 id, const QString& sgsl) {
        Attributes fields = With(TaFields(kSG, kBook1, "F1", group1), {{"sgsl", sgsl}});
        fields.append({"id", QString::number(id)});
        return Document("Params", fields);
    }
    QString IdXml(qint64 id) { return Document("Params", {{"id", QString::number(id)}}); }
    DataSetPtr ListOn(const Session& desk) {
        return Rows(On(desk, "RIViru_INFO_XT", ListDocument("1", "20250101", "20251231", kSG)));
    }
    DataSetPtr ItemOn(const Session& desk, qint64 id) {
        return Rows(On(desk, "RIViru_Item_XT", IdXml(id)));
    }
    // Compares the message as well as the status, so a refusal for some other reason does not
    // pass.
    void ExpectStale(const HostServices::ServiceAnswer& answer, const char* what) {
        EXPECT_EQ(answer.status, ServiceStatus::Refused) << what;
        EXPECT_EQ(answer.error, kStale) << what;
    }
    // Needs two users, because the maker of a change may not verify it.
    qint64 InForce() {
        const qint64 id = AddTa(kSG, maker);
        EXPECT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
        return id;
    }
};

// Two desks read the record; the second one's edit would overwrite the first one's unseen.
TEST_P(SeenVersionsTest, SecondEditOfTheSameVersionIsRefused) {
    const qint64 id = InForce();
    const Session first = DeskSession(maker);
    const Session second = DeskSession(admin);
    // Both desks must read before either one edits; otherwise the second would already have seen
    // the new version.
    ItemOn(first, id);
    ItemOn(second, id);
    ASSERT_EQ(On(first, "RIViru_Edit_XT", EditXml(id, "1001")).status, 0);
    const int audits = AuditCount();
    // Sends the same quantity the first desk has just stored. The version decides, not whether the
    // content would change.
    ExpectStale(On(second, "RIViru_Edit_XT", EditXml(id, "1001")), "second edit");
    ExpectStale(On(second, "RIViru_Edit_XT", EditXml(id, "1001")), "refusal saw nothing new");
    // Refused calls leave no entry in the audit.
    EXPECT_EQ(AuditCount(), audits);
    EXPECT_EQ(Cell(*TaItem(id), 0, "L_SGSL"), "1001");

    // Reading again is what lets the second desk go on: it now sees 1001, and its next edit is
    // accepted.
    const DataSetPtr fresh = ItemOn(second, id);
    EXPECT_EQ(Cell(*fresh, 0, "L_SGSL"), "1001");
    ASSERT_EQ(On(second, "RIViru_Edit_XT", EditXml(id, "1002")).status, 0);
    EXPECT_EQ(Cell(*TaItem(id), 0, "L_SGSL"), "1002");
}

// The checker was shown 100; the maker changed it to 999999 since. The verify must not put
// what the checker never saw in force.
TEST_P(SeenVersionsTest, VerifyOfAChangeModifiedSinceItWasShownIsRefused) {
    const qint64 id = InForce();
    const Session makerDesk = DeskSession(maker);
    const Session checkerDesk = DeskSession(checker);
    ItemOn(makerDesk, id);
    ASSERT_EQ(On(makerDesk, "RIViru_Edit_XT", EditXml(id, "100")).status, 0);
    EXPECT_EQ(Cell(*ItemOn(checkerDesk, id), 0, "L_SGSL"), "100");
    ASSERT_EQ(On(makerDesk, "RIViru_Edit_XT", EditXml(id, "999999")).status, 0);

    ExpectStale(On(checkerDesk, "RIViru_Verify_XT", IdXml(id)), "stale verify");
    DataSetPtr item = TaItem(id);
    // An edit of a record in force waits beside it: row 0 is the pending edit and row 1 the
    // version still in force, with its 1000 untouched.
    ASSERT_EQ(item->PhysicalRowCount(), 2);
    EXPECT_EQ(Cell(*item, 0, "l_xgbz"), "2");
    EXPECT_EQ(Cell(*item, 1, "L_SGSL"), "1000");

    EXPECT_EQ(Cell(*ItemOn(checkerDesk, id), 0, "L_SGSL"), "999999");
    ASSERT_EQ(On(checkerDesk, "RIViru_Verify_XT", IdXml(id)).status, 0);
    item = TaItem(id);
    // Verifying replaces the old version with the pending one, so a single row is left.
    ASSERT_EQ(item->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*item, 0, "L_SGSL"), "999999");
}

// A batch verify from the list verifies exactly the rows the checker was shown.
TEST_P(SeenVersionsTest, BatchVerifyFromAListActsOnlyOnTheRowsAsShown) {
    const qint64 ids[] = {AddTa(kSG, maker), AddTa(kSG, maker), AddTa(kSG, maker)};
    const Session makerDesk = DeskSession(maker);
    const Session checkerDesk = DeskSession(checker);
    // Being listed counts as being shown, so the checker needs no ItemOn before verifying these
    // three.
    ASSERT_EQ(ListOn(checkerDesk)->PhysicalRowCount(), 3);
    ItemOn(makerDesk, ids[1]);
    // Only the middle record moves, so the calls on either side show that one refusal does not
    // affect its neighbours.
    ASSERT_EQ(On(makerDesk, "RIViru_Edit_XT", EditXml(ids[1], "5")).status, 0);

    EXPECT_EQ(On(checkerDesk, "RIViru_Verify_XT", IdXml(ids[0])).status, 0);
    ExpectStale(On(checkerDesk, "RIViru_Verify_XT", IdXml(ids[1])), "changed after the list");
    EXPECT_EQ(On(checkerDesk, "RIViru_Verify_XT", IdXml(ids[2])).status, 0);
    EXPECT_EQ(Cell(*TaItem(ids[0]), 0, "l_xgbz"), "0");
    // l_xgbz is 1 for a new record not yet verified, even after an edit, 0 once it is verified,
    // and 2 for a pending edit of a record in force.
    EXPECT_EQ(Cell(*TaItem(ids[1]), 0, "l_xgbz"), "1");
    EXPECT_EQ(Cell(*TaItem(ids[2]), 0, "l_xgbz"), "0");
}

// Every changing service of both families is bound by what the desk saw, and a desk that
// never saw a record acts on nothing of it.
TEST_P(SeenVersionsTest, EveryChangeOfAMovedRecordIsRefusedAndChangesNothing) {
    const qint64 pendingTa = AddTa(kSG, maker);
    const qint64 inForceTa = InForce();
    const qint64 reverified = InForce();
    const qint64 pendingCash = AddCash(0, maker);
    Attributes cashEdit = With(CashFields(0, kBook1, "F1"), {{"en_je", "7"}});
    cashEdit.append({"id", QString::number(pendingCash)});
    // Both sessions belong to admin, who made none of these changes, so a verify cannot be refused
    // for being the user's own. One session was shown the old versions, the other nothing.
    const Session stale = DeskSession(admin);
    const Session never = DeskSession(admin);
    const Session mover = DeskSession(maker);
    for (const qint64 id : {pendingTa, inForceTa, reverified})
        ItemOn(stale, id);
    Rows(On(stale, "TTAZJLS_Item_XT", IdXml(pendingCash)));
    for (const qint64 id : {pendingTa, inForceTa, reverified}) {
        ItemOn(mover, id);
        ASSERT_EQ(On(mover, "RIViru_Edit_XT", EditXml(id, "6")).status, 0);
    }
    // This record ends with nothing pending; only its version in force has moved on. That is the
    // state the delete case needs.
    ASSERT_EQ(ById("RIViru_Verify_XT", reverified, checker).status, 0);
    Rows(On(mover, "TTAZJLS_Item_XT", IdXml(pendingCash)));
    ASSERT_EQ(On(mover, "TTAZJLS_Edit_XT", Document("Params", cashEdit)).status, 0);

    const QString deleteTa =
        Document("Params", {{"fhzt", "1"}, {"id", QString::number(reverified)}});
    struct Case {
        const char* what;
        const char* service;
        QString xml;
    } cases[] = {
        {"edit", "RIViru_Edit_XT", EditXml(pendingTa, "7")},
        {"verify", "RIViru_Verify_XT", IdXml(pendingTa)},
        {"undo", "RIViru_Undo_XT", IdXml(inForceTa)},
        {"delete", "RIViru_Del_Info_XT", deleteTa},
        {"cash verify", "TTAZJLS_Verify_XT", IdXml(pendingCash)},
        {"cash undo", "TTAZJLS_Undo_XT", IdXml(pendingCash)},
    };
    const int audits = AuditCount();
    for (const Case& c : cases) {
        ExpectStale(On(stale, c.service, c.xml), c.what);
        ExpectStale(On(never, c.service, c.xml), c.what);
    }
    EXPECT_EQ(AuditCount(), audits);
    EXPECT_EQ(Cell(*TaItem(pendingTa), 0, "L_SGSL"), "6");
    // Still 2, so the pending edit survived the refused undo. The 0 below shows that the refused
    // delete left nothing pending either.
    EXPECT_EQ(Cell(*TaItem(inForceTa), 0, "l_xgbz"), "2");
    EXPECT_EQ(Cell(*TaItem(reverified), 0, "l_xgbz"), "0");
}

// The desk's own successful change counts as seen; a removed record is no longer its to act on.
TEST_P(SeenVersionsTest, OwnChangesCountAsSeen) {
    const Session desk = DeskSession(admin);
    const auto added =
        On(desk, "RIViru_Add_XT", Document("Params", TaFields(kSG, 1, "F1", group1)));
    ASSERT_GT(added.status, 0) << added.error;
    // A successful add answers with the new record's id as its status, where the other changes
    // answer 0.
    const qint64 id = added.status;
    ASSERT_EQ(On(desk, "RIViru_Edit_XT", EditXml(id, "2")).status, 0);
    // There is no read between the edits: each accepted change leaves the desk knowing the version
    // it has just made.
    ASSERT_EQ(On(desk, "RIViru_Edit_XT", EditXml(id, "3")).status, 0);
    const Session checkerDesk = DeskSession(checker);
    ItemOn(checkerDesk, id);
    ASSERT_EQ(On(checkerDesk, "RIViru_Verify_XT", IdXml(id)).status, 0);
    ASSERT_EQ(On(checkerDesk, "RIViru_Edit_XT", EditXml(id, "4")).status, 0);
    ASSERT_EQ(On(checkerDesk, "RIViru_Undo_XT", IdXml(id)).status, 0);
    ASSERT_EQ(On(checkerDesk, "RIViru_Edit_XT", EditXml(id, "5")).status, 0);
    // This desk last knew the version with quantity 3, and the checker's desk has since verified,
    // edited, undone and edited again.
    ExpectStale(On(desk, "RIViru_Verify_XT", IdXml(id)), "moved by the checker's desk");
    ItemOn(desk, id);
    // Admin may verify here because the pending edit was made by checker.
    ASSERT_EQ(On(desk, "RIViru_Verify_XT", IdXml(id)).status, 0);
    EXPECT_EQ(Cell(*TaItem(id), 0, "L_SGSL"), "5");
}

STORE_TEST_ON_EVERY_ENGINE(SeenVersionsTest);

} // namespace
