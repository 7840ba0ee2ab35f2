/*
 * Tests the rule that one user makes a change and another puts it in force, for adding, editing
 * and deleting records. The helpers wrap the services that edit, delete, verify and undo, and
 * ListState condenses a record's list row into flag, maker, verifier and quantity, so that a test
 * can compare the state after each step. The flag is 0 for a record in force, 1 for a pending new
 * one, 2 for a pending modification and 3 for a pending deletion. Other tests cover rights per
 * book, running without verification, exhausted ids and the audit count.
 */
#include "hostapp/store/ServiceError.h"
#include "tests/store/StoreFixture.h"

namespace {

constexpr int kSG = 1;

class MakerCheckerTest : public StoreFixture {
protected:
    // Sends the complete record, with values not named in changes taken from TaFields. An edit
    // with empty changes thus submits the default record, and lb gives the record type the request
    // claims.
    HostServices::ServiceAnswer Edit(qint64 id, int user, const Attributes& changes, int lb = kSG) {
        Attributes fields = With(TaFields(lb, kBook1, "F1", group1), changes);
        fields.append({"id", QString::number(id)});
        return Call("RIViru_Edit_XT", Document("Params", fields), user);
    }
    // fhzt states whether the caller wants verification; "1" asks for it and "0" does not.
    HostServices::ServiceAnswer Delete(qint64 id, int user, const QString& fhzt = "1") {
        return Call("RIViru_Del_Info_XT",
                    Document("Params", {{"fhzt", fhzt}, {"id", QString::number(id)}}), user);
    }
    HostServices::ServiceAnswer Verify(qint64 id, int user) {
        return ById("RIViru_Verify_XT", id, user);
    }
    HostServices::ServiceAnswer Undo(qint64 id, int user) {
        return ById("RIViru_Undo_XT", id, user);
    }
    // Asked as admin, who sees both books, so a missing row means the record is not listed and not
    // that it is hidden.
    DataSetPtr List(const QString& books = "1,2") {
        return Rows(
            Call("RIViru_INFO_XT", ListDocument(books, "20250101", "20251231", kSG), admin));
    }
    // The list row of a record: flag, maker, verifier and quantity.
    QString ListState(qint64 id) {
        // Reads the list afresh on each call, so it can be used before and after a step. A record
        // without a row gives "absent".
        const DataSetPtr rows = List();
        for (int r = 0; r < rows->PhysicalRowCount(); ++r)
            if (Cell(*rows, r, "l_id") == QString::number(id))
                return Cell(*rows, r, "L_XGBZ") + " " + Cell(*rows, r, "VC_MAKER") + " " +
                       Cell(*rows, r, "VC_FHR") + " " + Cell(*rows, r, "l_sgsl");
        return "absent";
    }
    QString Who(int user) const { return QString::number(user); }
    qint64 InForce(const Attributes& changes = {}) {
        const qint64 id = AddTa(kSG, maker, changes);
        // The checker verifies because the maker may not. EXPECT is used since ASSERT cannot stand
        // in a function that returns a value.
        EXPECT_EQ(Verify(id, checker).status, 0);
        return id;
    }
};

TEST_P(MakerCheckerTest, FullCycleThroughEveryState) {
    const qint64 id = AddTa(kSG, maker);
    EXPECT_EQ(ListState(id), "1 " + Who(maker) + " <null> 1000");

    ASSERT_EQ(Verify(id, checker).status, 0);
    EXPECT_EQ(ListState(id), "0 " + Who(maker) + " " + Who(checker) + " 1000");

    // The second Edit only supplies the error text and runs only if the first one failed.
    ASSERT_EQ(Edit(id, maker, {{"sgsl", "2500"}}).status, 0) << Edit(id, maker, {}).error;
    EXPECT_EQ(ListState(id), "2 " + Who(maker) + " <null> 2500");
    DataSetPtr item = TaItem(id);
    // A pending modification leaves the row in force untouched beside it. The pending row comes
    // first: 2500 with flag 2, then 1000 with flag 0, both under one id.
    ASSERT_EQ(item->PhysicalRowCount(), 2);
    EXPECT_EQ(Cell(*item, 0, "l_xgbz"), "2");
    EXPECT_EQ(Cell(*item, 0, "L_SGSL"), "2500");
    EXPECT_EQ(Cell(*item, 1, "l_xgbz"), "0");
    EXPECT_EQ(Cell(*item, 1, "L_SGSL"), "1000");
    EXPECT_EQ(Cell(*item, 0, "l_id"), Cell(*item, 1, "l_id"));

    ASSERT_EQ(Verify(id, checker).status, 0);
    item = TaItem(id);
    // Verifying replaces the old version, so a single row with the new quantity remains.
    ASSERT_EQ(item->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*item, 0, "L_SGSL"), "2500");
    EXPECT_EQ(Cell(*item, 0, "l_xgbz"), "0");

    ASSERT_EQ(Delete(id, maker).status, 0);
    // A pending deletion only changes the flag: verifier and quantity stay, which lets Undo
    // restore the row as it was.
    EXPECT_EQ(ListState(id), "3 " + Who(maker) + " " + Who(checker) + " 2500");
    ASSERT_EQ(Undo(id, checker).status, 0);
    EXPECT_EQ(ListState(id), "0 " + Who(maker) + " " + Who(checker) + " 2500");

    // The same deletion again, this time verified: the record then leaves the list and can no
    // longer be fetched.
    ASSERT_EQ(Delete(id, maker).status, 0);
    ASSERT_EQ(Verify(id, checker).status, 0);
    EXPECT_EQ(ListState(id), "absent");
    EXPECT_EQ(ById("RIViru_Item_XT", id, admin).status, ServiceStatus::NotFound);
}

TEST_P(MakerCheckerTest, UndoDropsOnlyThePendingChange) {
    const qint64 fresh = AddTa(kSG, maker);
    const qint64 modified = InForce();
    ASSERT_EQ(Edit(modified, maker, {{"sgsl", "9"}}).status, 0);
    const qint64 deleted = InForce();
    ASSERT_EQ(Delete(deleted, maker).status, 0);

    for (const qint64 id : {fresh, modified, deleted})
        ASSERT_EQ(Undo(id, checker).status, 0) << id;
    // The outcome depends on what was pending. A new record disappears, a modification falls back
    // to the 1000 in force, and a deletion is lifted.
    EXPECT_EQ(ListState(fresh), "absent");
    EXPECT_EQ(ListState(modified), "0 " + Who(maker) + " " + Who(checker) + " 1000");
    EXPECT_EQ(TaItem(modified)->PhysicalRowCount(), 1);
    EXPECT_EQ(ListState(deleted), "0 " + Who(maker) + " " + Who(checker) + " 1000");
}

TEST_P(MakerCheckerTest, EditingAPendingChangeChangesItInPlace) {
    const qint64 fresh = AddTa(kSG, maker);
    ASSERT_EQ(Edit(fresh, maker, {{"sgsl", "11"}}).status, 0);
    EXPECT_EQ(ListState(fresh), "1 " + Who(maker) + " <null> 11");
    EXPECT_EQ(TaItem(fresh)->PhysicalRowCount(), 1);

    const qint64 modified = InForce();
    ASSERT_EQ(Edit(modified, maker, {{"sgsl", "12"}}).status, 0);
    // A second edit overwrites the pending row and does not add a third. The row now names the
    // checker as maker, while the version in force keeps 1000.
    ASSERT_EQ(Edit(modified, checker, {{"sgsl", "13"}}).status, 0);
    const DataSetPtr item = TaItem(modified);
    ASSERT_EQ(item->PhysicalRowCount(), 2);
    EXPECT_EQ(Cell(*item, 0, "L_SGSL"), "13");
    EXPECT_EQ(Cell(*item, 0, "VC_MAKER"), Who(checker));
    EXPECT_EQ(Cell(*item, 1, "L_SGSL"), "1000");
}

TEST_P(MakerCheckerTest, ModificationMovingTheRecordToAnotherBook) {
    const qint64 id = InForce();
    ASSERT_EQ(Edit(id, maker, {{"ztbh", "2"}, {"jjdm", "F2"}, {"l_sjly", ""}}).status, 0);
    const DataSetPtr item = TaItem(id);
    ASSERT_EQ(item->PhysicalRowCount(), 2);
    EXPECT_EQ(Cell(*item, 0, "l_ztbh"), "2");
    EXPECT_EQ(Cell(*item, 1, "l_ztbh"), "1");
    // The list places a record by its pending version: it shows under book 2 and no longer under
    // book 1, although the version in force still belongs to book 1.
    const DataSetPtr book2 = List("2");
    ASSERT_EQ(book2->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*book2, 0, "l_id"), QString::number(id));
    EXPECT_EQ(List("1")->PhysicalRowCount(), 0);
}

TEST_P(MakerCheckerTest, NobodyVerifiesHisOwnChange) {
    // The admin has the right to verify, so the status is Refused and not NoRight: what stands in
    // the way is that the change is his own.
    const qint64 added = AddTa(kSG, admin);
    const auto own = Verify(added, admin);
    EXPECT_EQ(own.status, ServiceStatus::Refused);
    EXPECT_EQ(own.error, "不能复核自己提交的修改，请由其他用户复核");

    const qint64 edited = InForce();
    ASSERT_EQ(Edit(edited, checker, {{"sgsl", "5"}}).status, 0);
    EXPECT_EQ(Verify(edited, checker).status, ServiceStatus::Refused);

    const qint64 deleted = InForce();
    ASSERT_EQ(Delete(deleted, admin).status, 0);
    EXPECT_EQ(Verify(deleted, admin).status, ServiceStatus::Refused);
    // The refusal leaves the deletion pending, so another user can still verify it.
    EXPECT_EQ(Verify(deleted, checker).status, 0);
}

// Every maker of a pending change counts, not only the last editor: re-saving someone's
// change must not hand its verification back to him.
TEST_P(MakerCheckerTest, EveryMakerOfAPendingChangeIsBarredFromVerifyingIt) {
    const int second = store->AddUser("checker2", "周复核", "c2-pass", false);
    // A further verifier is needed because the admin and the checker both become makers below. The
    // value 8 carries the verify right, which the user of the undo test lacks with 1 | 2 | 4.
    store->SetRights(second, kBook1, 2 | 8);
    struct Case {
        const char* what;
        // Held as a function, so each change is made only when its case is reached.
        std::function<qint64()> make; // leaves a pending change made by admin and checker
    } cases[] = {
        {"new, re-saved",
         [&] {
             const qint64 id = AddTa(kSG, admin);
             // This edit alters no stored value, yet it must still count the checker among the
             // makers.
             EXPECT_EQ(Edit(id, checker, {}).status, 0);
             return id;
         }},
        {"modification, re-saved",
         [&] {
             const qint64 id = InForce();
             EXPECT_EQ(Edit(id, admin, {{"sgsl", "2"}}).status, 0);
             EXPECT_EQ(Edit(id, checker, {{"sgsl", "2"}}).status, 0);
             return id;
         }},
        {"modification, re-saved by its first maker",
         [&] {
             const qint64 id = InForce();
             EXPECT_EQ(Edit(id, checker, {{"sgsl", "4"}}).status, 0);
             // The admin is neither first nor last among the editors here, so remembering only
             // those two would let him verify.
             EXPECT_EQ(Edit(id, admin, {{"sgsl", "4"}}).status, 0);
             EXPECT_EQ(Edit(id, checker, {{"sgsl", "4"}}).status, 0);
             return id;
         }},
    };
    for (const Case& c : cases) {
        const qint64 id = c.make();
        for (const int user : {admin, checker}) {
            const auto answer = Verify(id, user);
            EXPECT_EQ(answer.status, ServiceStatus::Refused) << c.what << " " << user;
            EXPECT_EQ(answer.error, "不能复核自己提交的修改，请由其他用户复核") << c.what;
        }
        // After both refusals the change must still be pending, or the second checker would have
        // nothing to verify.
        EXPECT_NE(Cell(*TaItem(id), 0, "l_xgbz"), "0") << c.what;
        EXPECT_EQ(Verify(id, second).status, 0) << c.what;
        EXPECT_EQ(Cell(*TaItem(id), 0, "VC_FHR"), QString::number(second)) << c.what;
    }
}

// Once a change is in force its makers are forgotten: the next change is judged alone.
TEST_P(MakerCheckerTest, MakersOfAVerifiedChangeMayVerifyTheNextOne) {
    const qint64 id = AddTa(kSG, admin);
    ASSERT_EQ(Verify(id, checker).status, 0);
    ASSERT_EQ(Edit(id, checker, {{"sgsl", "8"}}).status, 0);
    // The admin made the record, but that change is already in force, so only the checker counts
    // as maker of the edit.
    EXPECT_EQ(Verify(id, admin).status, 0);
    ASSERT_EQ(Delete(id, maker).status, 0);
    // The maker has no verify right; he may undo this because the deletion is his own.
    EXPECT_EQ(Undo(id, maker).status, 0); // withdrawn by its maker
    ASSERT_EQ(Delete(id, admin).status, 0);
    // The checker's earlier edit is in force by now and does not bar him from verifying the
    // deletion.
    EXPECT_EQ(Verify(id, checker).status, 0);
    EXPECT_EQ(ListState(id), "absent");
}

// Undoing another user's pending change rejects it, which is the checker's part.
TEST_P(MakerCheckerTest, DroppingAnotherUsersChangeNeedsTheVerifyRight) {
    const int other = store->AddUser("maker2", "钱经办", "m2-pass", false);
    // These rights let the user edit but not verify, so undoing depends on whether he is one of
    // the makers.
    store->SetRights(other, kBook1, 1 | 2 | 4);
    const qint64 id = AddTa(kSG, maker);
    const auto refused = Undo(id, other);
    EXPECT_EQ(refused.status, ServiceStatus::NoRight);
    EXPECT_EQ(refused.error, "您没有账套1的复核权限");
    EXPECT_EQ(ListState(id), "1 " + Who(maker) + " <null> 1000");
    // The same user and the same call succeed after this edit, because it makes him one of the
    // change's makers.
    ASSERT_EQ(Edit(id, other, {{"sgsl", "3"}}).status, 0);
    EXPECT_EQ(Undo(id, other).status, 0); // now one of its makers
    EXPECT_EQ(ListState(id), "absent");
}

// The add answer's status is the new id as the module's integer: an id past it is never
// handed out, and nothing of the refused add stays.
TEST_P(MakerCheckerTest, IdsBeyondTheStatusIntegerAreRefusedBeforeAnythingStays) {
    // One record of each family comes first, because SQLite has a sqlite_sequence row for a table
    // only after its first insert; before that the UPDATE would match nothing.
    AddTa(kSG, maker);
    AddCash(0, maker);
    for (const char* table : {"ta_record", "cash_record"}) {
        const std::string name = table;
        // Both statements set the last used number to 2147483646, so the next add gets 2147483647,
        // the highest 32-bit signed integer.
        const std::string sql =
            store->Database().Engine() == SqlEngine::Sqlite
                ? "UPDATE sqlite_sequence SET seq = 2147483646 WHERE name = '" + name + "'"
                : "SELECT setval(pg_get_serial_sequence('" + name + "', 'l_id'), 2147483646)";
        ASSERT_EQ(Exec(sql), "ok");
    }
    EXPECT_EQ(AddTa(kSG, maker), 2147483647);
    EXPECT_EQ(AddCash(0, maker), 2147483647);
    // Counted after the last valid ids were given out, so any trace of the refused adds would show
    // as a difference.
    const int audits = AuditCount();
    const QString records = Scalar("SELECT COUNT(*) FROM ta_record");
    const auto ta =
        Call("RIViru_Add_XT", Document("Params", TaFields(kSG, kBook1, "F1", group1)), maker);
    EXPECT_EQ(ta.status, ServiceStatus::Refused);
    EXPECT_EQ(ta.error, "记录编号已用尽（最大2147483647），不能再新增申购记录，请联系系统管理员");
    const auto cash =
        Call("TTAZJLS_Add_XT", Document("Params", CashFields(0, kBook1, "F1")), maker);
    EXPECT_EQ(cash.status, ServiceStatus::Refused);
    EXPECT_TRUE(cash.error.startsWith("记录编号已用尽")) << cash.error;
    EXPECT_EQ(AuditCount(), audits);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ta_record"), records);
}

// Each state allows only certain steps: a record in force has nothing to verify or undo, a pending
// deletion cannot be edited, and a deletion cannot be submitted while another change is waiting.
TEST_P(MakerCheckerTest, StateRulesOnTheStoreSide) {
    const qint64 inForce = InForce();
    const qint64 fresh = AddTa(kSG, maker);
    const qint64 deleted = InForce();
    ASSERT_EQ(Delete(deleted, maker).status, 0);
    struct Case {
        const char* what;
        HostServices::ServiceAnswer answer;
        const char* error;
    } cases[] = {
        {"verify in force", Verify(inForce, checker), "没有待复核的修改"},
        {"undo in force", Undo(inForce, checker), "没有待撤销的修改"},
        {"edit pending deletion", Edit(deleted, maker, {}), "已提交删除"},
        {"delete pending new", Delete(fresh, maker), "有待复核的修改"},
        {"delete pending deletion", Delete(deleted, maker), "有待复核的修改"},
    };
    const int audits = AuditCount();
    for (const Case& c : cases) {
        EXPECT_EQ(c.answer.status, ServiceStatus::Refused) << c.what;
        // Only the part of the text that names the reason is compared.
        EXPECT_TRUE(c.answer.error.contains(QString::fromUtf8(c.error)))
            << c.what << c.answer.error;
    }
    EXPECT_EQ(AuditCount(), audits);
    // The refused edit and the second deletion leave the pending deletion as it was.
    EXPECT_EQ(ListState(deleted), "3 " + Who(maker) + " " + Who(checker) + " 1000");
}

TEST_P(MakerCheckerTest, RightsAreCheckedPerBook) {
    const qint64 pending = AddTa(kSG, maker);
    const qint64 inForce = InForce();
    // A move to book 2 needs that book's own fund and an empty group, since the group used by
    // default belongs to book 1.
    const Attributes book2 = {{"ztbh", "2"}, {"jjdm", "F2"}, {"l_sjly", ""}};
    // The calls are kept as functions and run one by one in the loop. They cover a missing right
    // for each kind of step, a book the user cannot see, and a user who does not exist.
    struct Case {
        const char* what;
        std::function<HostServices::ServiceAnswer()> call;
    } cases[] = {
        {"viewer adds",
         [&] {
             return Call("RIViru_Add_XT", Document("Params", TaFields(kSG, 1, "F1", group1)),
                         viewer);
         }},
        {"checker adds",
         [&] {
             return Call("RIViru_Add_XT", Document("Params", TaFields(kSG, 1, "F1", group1)),
                         checker);
         }},
        {"maker verifies", [&] { return Verify(pending, maker); }},
        {"viewer verifies", [&] { return Verify(pending, viewer); }},
        {"checker deletes", [&] { return Delete(inForce, checker); }},
        {"viewer edits", [&] { return Edit(inForce, viewer, {}); }},
        {"viewer undoes", [&] { return Undo(pending, viewer); }},
        {"viewer moves to unseen book", [&] { return Edit(inForce, viewer, book2); }},
        {"unknown user", [&] { return Verify(pending, 999); }},
    };
    for (const Case& c : cases) {
        const auto answer = c.call();
        // The pending record is the maker's own, yet his attempt to verify it gives NoRight and
        // not Refused: the right is checked before the question of who made the change.
        EXPECT_EQ(answer.status, ServiceStatus::NoRight) << c.what << ": " << answer.error;
        EXPECT_FALSE(answer.error.isEmpty()) << c.what;
    }
    // Neither record may have changed after all the refused calls.
    EXPECT_EQ(ListState(pending), "1 " + Who(maker) + " <null> 1000");
    EXPECT_EQ(ListState(inForce), "0 " + Who(maker) + " " + Who(checker) + " 1000");
}

TEST_P(MakerCheckerTest, ListAndItemShowOnlyBooksTheUserSees) {
    AddTa(kSG, maker);
    const qint64 other = AddTa(kSG, maker, {{"ztbh", "2"}, {"jjdm", "F2"}, {"l_sjly", ""}});
    const auto list =
        Call("RIViru_INFO_XT", ListDocument("1,2", "20250101", "20251231", kSG), viewer);
    const DataSetPtr rows = Rows(list);
    // A list asked for both books leaves out the unseen one without an error, whereas fetching a
    // record from that book by id is refused.
    ASSERT_EQ(rows->PhysicalRowCount(), 1);
    EXPECT_EQ(Cell(*rows, 0, "l_ztbh"), "1");
    EXPECT_EQ(ById("RIViru_Item_XT", other, viewer).status, ServiceStatus::NoRight);
}

TEST_P(MakerCheckerTest, WithoutVerificationChangesAreInForceAtOnce) {
    // Turns verification off for the store. The requests below also send fhzt "0", and each change
    // takes effect without a pending row.
    store->SetParameter(0, "FHSZ_RIVIRUSFFH", "0");
    const qint64 id = AddTa(kSG, maker, {{"fhzt", "0"}});
    // The verifier stays empty, because nobody has verified the record.
    EXPECT_EQ(ListState(id), "0 " + Who(maker) + " <null> 1000");
    ASSERT_EQ(Edit(id, maker, {{"fhzt", "0"}, {"sgsl", "77"}}).status, 0);
    EXPECT_EQ(ListState(id), "0 " + Who(maker) + " <null> 77");
    EXPECT_EQ(TaItem(id)->PhysicalRowCount(), 1);
    ASSERT_EQ(Delete(id, maker, "0").status, 0);
    EXPECT_EQ(ListState(id), "absent");
}

TEST_P(MakerCheckerTest, PendingChangeWithoutVerificationIsAppliedByTheEdit) {
    const qint64 fresh = AddTa(kSG, maker);
    const qint64 modified = InForce();
    ASSERT_EQ(Edit(modified, maker, {{"sgsl", "5"}}).status, 0);
    // Switched off only after both changes were made, so they are still pending when the next
    // edits arrive.
    store->SetParameter(0, "FHSZ_RIVIRUSFFH", "0");
    ASSERT_EQ(Edit(fresh, maker, {{"fhzt", "0"}, {"sgsl", "6"}}).status, 0);
    ASSERT_EQ(Edit(modified, maker, {{"fhzt", "0"}, {"sgsl", "7"}}).status, 0);
    EXPECT_EQ(ListState(fresh), "0 " + Who(maker) + " <null> 6");
    // The edit settles the pending change as well: 7 replaces both the pending 5 and the 1000 in
    // force, leaving one row. The earlier verifier is cleared, since nobody verified this version.
    EXPECT_EQ(ListState(modified), "0 " + Who(maker) + " <null> 7");
    EXPECT_EQ(TaItem(modified)->PhysicalRowCount(), 1);
}

// With verification on for the store, a request that asks for no verification still waits
// for it: the switch cannot be bypassed by the request.
TEST_P(MakerCheckerTest, VerificationSwitchCannotBeBypassedByTheRequest) {
    const qint64 id = AddTa(kSG, maker, {{"fhzt", "0"}});
    EXPECT_EQ(ListState(id), "1 " + Who(maker) + " <null> 1000");
    ASSERT_EQ(Verify(id, checker).status, 0);
    // A deletion is held back in the same way: the record stays listed with flag 3 until someone
    // verifies it.
    ASSERT_EQ(Delete(id, maker, "0").status, 0);
    EXPECT_EQ(ListState(id), "3 " + Who(maker) + " " + Who(checker) + " 1000");
}

TEST_P(MakerCheckerTest, EditMustKeepTheRecordsType) {
    const qint64 id = InForce();
    // The record was added with type 1 and the request claims type 13. This counts as a bad
    // request, and the error names the type that was claimed.
    const auto answer = Edit(id, maker, {}, 13);
    EXPECT_EQ(answer.status, ServiceStatus::BadRequest);
    EXPECT_EQ(answer.error, "记录" + QString::number(id) + "不是认购业务");
}

TEST_P(MakerCheckerTest, EverySuccessfulChangeIsAudited) {
    // The count is taken first, so only the changes made by this test are measured.
    const int before = AuditCount();
    const qint64 id = AddTa(kSG, maker);
    Verify(id, checker);
    Edit(id, maker, {{"sgsl", "3"}});
    Undo(id, checker);
    Delete(id, maker);
    Verify(id, checker);
    Verify(id, checker); // refused: the record is gone
    // The six are add, verify, edit, undo, delete and verify. The seventh call finds no record and
    // must add no entry.
    EXPECT_EQ(AuditCount(), before + 6);
}

STORE_TEST_ON_EVERY_ENGINE(MakerCheckerTest);

} // namespace
