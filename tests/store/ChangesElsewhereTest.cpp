#include "hostapp/store/ChangeScope.h"
#include "tests/store/StoreFixture.h"

#include <QDeadlineTimer>
#include <QThread>

void PrintTo(const ChangeScope& scope, std::ostream* out) {
    *out << ScopeTopic(scope);
}

namespace {

// A second desk on the same database watches what the first one changes.
class ChangesElsewhereTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        other = std::make_unique<Store>(Options(DbPath()));
        other->ChangesElsewhere();
    }
    void TearDown() override {
        other.reset();
        StoreFixture::TearDown();
    }
    // What the other desk learns of the changes made so far; the server's notices may take a
    // moment to arrive.
    QList<ChangeScope> SeenElsewhere() {
        QList<ChangeScope> seen;
        QDeadlineTimer deadline(2000);
        while (seen.isEmpty() && !deadline.hasExpired()) {
            QThread::msleep(20);
            seen += other->ChangesElsewhere();
        }
        QThread::msleep(50);
        seen += other->ChangesElsewhere();
        return seen;
    }
    qint64 Edit(qint64 id, int user, const Attributes& changes) {
        Attributes fields = With(TaFields(1, kBook1, "F1", group1), changes);
        fields.append({"id", QString::number(id)});
        return Call("RIViru_Edit_XT", Document("Params", fields), user).status;
    }

    std::unique_ptr<Store> other;
};

TEST_P(ChangesElsewhereTest, AChangeNamesItsRecordsFamilyTypeBooksAndDates) {
    const qint64 id = AddTa(1, maker);
    EXPECT_EQ(SeenElsewhere(), (QList<ChangeScope>{{"TA", 1, 1, "20250103"}}));
    ASSERT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
    EXPECT_EQ(SeenElsewhere(), (QList<ChangeScope>{{"TA", 1, 1, "20250103"}}));

    // A pending modification moving it to book 2 and another day shows in both lists.
    ASSERT_EQ(
        Edit(id, maker, {{"ztbh", "2"}, {"jjdm", "F2"}, {"l_sjly", ""}, {"qrrq", "20250210"}}), 0);
    EXPECT_EQ(SeenElsewhere(),
              (QList<ChangeScope>{{"TA", 1, 1, "20250103"}, {"TA", 1, 2, "20250210"}}));

    // Cash types are numbered apart from the TA types: the family tells them apart.
    AddCash(1, maker, {{"qrrq", "20250105"}});
    EXPECT_EQ(SeenElsewhere(), (QList<ChangeScope>{{"cash", 1, 1, "20250105"}}));

    ASSERT_EQ(ById("RIViru_Undo_XT", id, maker).status, 0);
    EXPECT_EQ(SeenElsewhere(),
              (QList<ChangeScope>{{"TA", 1, 1, "20250103"}, {"TA", 1, 2, "20250210"}}));

    // The record goes: its last place is named. The embedded engine reads the type from the
    // record, which is gone then, so it names every type of the family.
    ASSERT_EQ(Call("RIViru_Del_Info_XT",
                   Document("Params", {{"fhzt", "1"}, {"id", QString::number(id)}}), maker)
                  .status,
              0);
    ASSERT_EQ(SeenElsewhere().size(), 1);
    ASSERT_EQ(ById("RIViru_Verify_XT", id, checker).status, 0);
    const int type = GetParam() == SqlEngine::Sqlite ? 0 : 1;
    EXPECT_EQ(SeenElsewhere(), (QList<ChangeScope>{{"TA", type, 1, "20250103"}}));
}

TEST_P(ChangesElsewhereTest, AnAdjustmentRunNamesItsTypeAndNoDeskHearsItsOwnChanges) {
    const QString period =
        Document("Params", {{"ztbh", "1"}, {"begindate", "45658"}, {"enddate", "45688"}});
    ASSERT_GE(Call("Cal_sgbltz", period, maker).status, 0);
    EXPECT_EQ(SeenElsewhere(), (QList<ChangeScope>{{"TA", 22, 0, ""}}));
    EXPECT_TRUE(store->ChangesElsewhere().isEmpty());

    const auto added = other->Call(
        "RIViru_Add_XT", Document("Params", TaFields(1, kBook1, "F1", group1)), Session{maker});
    ASSERT_GT(added.status, 0) << added.error;
    EXPECT_TRUE(other->ChangesElsewhere().isEmpty());
    QList<ChangeScope> seen;
    QDeadlineTimer deadline(2000);
    while (seen.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(20);
        seen += store->ChangesElsewhere();
    }
    EXPECT_EQ(seen, (QList<ChangeScope>{{"TA", 1, 1, "20250103"}}));
}

STORE_TEST_ON_EVERY_ENGINE(ChangesElsewhereTest);

} // namespace
