/*
 * Takes records through add, edit, verify, undo and delete by service calls and compares the
 * history answered for them with exact lines. Edit sends a complete record with some values
 * replaced, History asks for the recorded changes, and Lines turns the rows of the answer into
 * text that can be compared in order. The order of the calls matters, because each successful
 * change adds to the history. Further tests cover who may read a history and which requests are
 * refused.
 */
#include "hostapp/store/ServiceError.h"
#include "tests/store/StoreFixture.h"

#include <QRegularExpression>

namespace {

constexpr int kSG = 1;
constexpr int kCashRGKDZ = 0;

class HistoryServiceTest : public StoreFixture {
protected:
    // An edit carries the whole record, so a field left out of changes goes back to its TaFields
    // value: after sgsl was set to 2500, an edit without it would send 1000 again.
    HostServices::ServiceAnswer Edit(qint64 id, int user, const Attributes& changes) {
        Attributes fields = With(TaFields(kSG, kBook1, "F1", group1), changes);
        fields.append({"id", QString::number(id)});
        return Call("RIViru_Edit_XT", Document("Params", fields), user);
    }
    HostServices::ServiceAnswer History(qint64 id, int user,
                                        const QString& service = "RIViru_History_XT") {
        return ById(service, id, user);
    }
    // The answer's rows as "action user field old→new", in order.
    QStringList Lines(const HostServices::ServiceAnswer& answer) {
        const DataSetPtr rows = Rows(answer);
        QStringList lines;
        // The null check turns an answer without rows into an empty list, so the caller's
        // comparison fails instead of the test crashing.
        for (int r = 0; rows && r < rows->PhysicalRowCount(); ++r)
            lines.append(Cell(*rows, r, "L_ACTION") + " " + Cell(*rows, r, "VC_USER") + " " +
                         Cell(*rows, r, "VC_FIELD") + " " + Cell(*rows, r, "VC_OLD") + "→" +
                         Cell(*rows, r, "VC_NEW"));
        return lines;
    }
};

TEST_P(HistoryServiceTest, EveryChangeWithItsUserActionAndChangedFields) {
    const qint64 id = AddTa(kSG, maker);
    ASSERT_EQ(Edit(id, maker, {{"sgsl", "2500"}, {"sgje", "3000.5"}}).status, 0);
    ASSERT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
    // A modification of the record in force is pending in its own row.
    const Attributes kept = {{"sgsl", "2500"}, {"sgje", "3000.5"}};
    // kept repeats the two earlier values; without it this edit would also log them going back to
    // 1000 and 1000.5.
    ASSERT_EQ(Edit(id, checker, With(kept, {{"qrrq", "20250302"}, {"syr", "P2"}})).status, 0);
    ASSERT_EQ(ById("RIViru_Undo_XT", id, checker).status, 0);
    ASSERT_EQ(Call("RIViru_Del_Info_XT",
                   Document("Params", {{"fhzt", "1"}, {"id", QString::number(id)}}), maker)
                  .status,
              0);
    ASSERT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);

    // The record is gone; its history stays.
    const HostServices::ServiceAnswer answer = History(id, maker);
    ASSERT_EQ(answer.status, 0) << answer.error;
    // Seven changes give nine rows here, because an edit has one row per changed field and both
    // edits change two.
    const QStringList expected = {
        "1 张经办 <null> <null>→<null>",     "2 张经办 l_sgsl 1000→2500",
        "2 张经办 en_sgje 1000.5→3000.5",    "4 李复核 <null> <null>→<null>",
        "2 李复核 d_qrrq 20250103→20250302", "2 李复核 vc_syrbh P1→P2",
        "5 李复核 <null> <null>→<null>",     "3 张经办 <null> <null>→<null>",
        "4 李复核 <null> <null>→<null>",
    };
    EXPECT_EQ(Lines(answer), expected);
    const DataSetPtr rows = Rows(answer);
    const QRegularExpression time("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$");
    qint64 seq = 0;
    for (int r = 0; r < rows->PhysicalRowCount(); ++r) {
        EXPECT_TRUE(time.match(Cell(*rows, r, "D_TIME")).hasMatch()) << Cell(*rows, r, "D_TIME");
        EXPECT_EQ(Cell(*rows, r, "L_ZTBH"), "1");
        // Equal numbers are allowed, since the rows of one edit share theirs, but a number may not
        // fall.
        EXPECT_GE(Cell(*rows, r, "L_SEQ").toLongLong(), seq);
        seq = Cell(*rows, r, "L_SEQ").toLongLong();
    }
    // The two fields of one edit share its sequence number.
    EXPECT_EQ(Cell(*rows, 1, "L_SEQ"), Cell(*rows, 2, "L_SEQ"));
    EXPECT_NE(Cell(*rows, 2, "L_SEQ"), Cell(*rows, 3, "L_SEQ"));
    EXPECT_EQ(Cell(*rows, 1, "L_USER"), QString::number(maker));
}

TEST_P(HistoryServiceTest, AnEditThatChangesNothingStoredIsOneLine) {
    const qint64 id = AddTa(kSG, maker);
    // This sends the values AddTa stored, so no field differs, yet the edit still leaves a line
    // with its user.
    ASSERT_EQ(Edit(id, maker, {}).status, 0);
    EXPECT_EQ(Lines(History(id, checker)),
              QStringList({"1 张经办 <null> <null>→<null>", "2 张经办 <null> <null>→<null>"}));
}

TEST_P(HistoryServiceTest, OnlyForUsersWhoSeeEveryBookTheRecordWasIn) {
    const qint64 inBook1 = AddTa(kSG, maker);
    EXPECT_EQ(History(inBook1, viewer).status, 0);
    EXPECT_EQ(History(inBook1, admin).status, 0);

    const qint64 moved = AddTa(kSG, maker);
    ASSERT_EQ(Edit(moved, maker, {{"ztbh", "2"}, {"jjdm", "F2"}, {"l_sjly", ""}}).status, 0);
    const qint64 inBook2 = AddTa(kSG, maker, {{"ztbh", "2"}, {"jjdm", "F2"}, {"l_sjly", ""}});
    // The viewer sees only book 1. The moved record started there, but its move to book 2 closes
    // the whole history to him.
    for (const qint64 id : {moved, inBook2}) {
        const HostServices::ServiceAnswer refused = History(id, viewer);
        EXPECT_EQ(refused.status, ServiceStatus::NoRight) << id;
        EXPECT_EQ(refused.error, "您没有查看账套2的权限");
        EXPECT_TRUE(refused.result.isEmpty());
    }
    EXPECT_EQ(Lines(History(moved, maker)).size(), 4); // add, then the book, fund and group
}

TEST_P(HistoryServiceTest, RefusesWhatNamesNoRecordOfTheFamily) {
    const qint64 ta = AddTa(kSG, maker);
    const HostServices::ServiceAnswer none = History(ta + 1000, maker);
    EXPECT_EQ(none.status, ServiceStatus::NotFound);
    EXPECT_EQ(none.error, QString("记录%1不存在").arg(ta + 1000));
    // The cash family numbers its records apart: a TA record's id is not a cash record.
    EXPECT_EQ(History(ta, maker, "TTAZJLS_History_XT").status, ServiceStatus::NotFound);
    // Added only after the lookup above: with separate numbering a cash record could get the TA
    // record's id and be found.
    const qint64 cash = AddCash(kCashRGKDZ, maker);
    EXPECT_EQ(Lines(History(cash, maker, "TTAZJLS_History_XT")),
              QStringList({"1 张经办 <null> <null>→<null>"}));
    // In turn: no id, an id that is not a number, an id of zero, and a wrong root element.
    for (const QString& bad : {QString("<Params/>"), QString("<Params id=\"x\"/>"),
                               QString("<Params id=\"0\"/>"), QString("<param id=\"1\"/>")})
        EXPECT_EQ(Call("RIViru_History_XT", bad, maker).status, ServiceStatus::BadRequest) << bad;
}

STORE_TEST_ON_EVERY_ENGINE(HistoryServiceTest);

} // namespace
