/*
 * Checks the demo data against one in-memory picture of what it should offer: logins and rights
 * per book, parameters that differ between books, and records in four states for today. The store
 * is filled once for the suite and shared through a static pointer, so anything a test changed
 * would be seen by the tests after it. Helpers turn a login into a user id and read a parameter
 * through the same service a client would call.
 */
#include "hostapp/store/DemoData.h"
#include "host/SysParam.h"
#include "tests/store/StoreFixture.h"

#include <QDate>
#include <QSet>

namespace {

class DemoDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StoreOptions options;
        // Must be the key that the decryption below uses, since encrypted parameters are filled in
        // under it.
        options.installationKey = StoreFixture::kKey;
        demo = new Store(options);
        FillDemoData(*demo);
    }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }
    // Gets the id by logging in with the listed password. A login that is not in the list gives 0;
    // a listed one whose password is refused would dereference an empty optional.
    static int UserId(const char* login) {
        for (const DemoUser& user : DemoUsers())
            if (QLatin1String(user.login) == QLatin1String(login))
                return *demo->CheckLogin(user.login, user.password);
        return 0;
    }
    // Asks as the given user, which matters because a value can come back encrypted for that user.
    // No row gives an empty string.
    static QString Param(int book, const char* name, int user) {
        const auto answer =
            demo->Call("Get_Account_SysParam",
                       QString("<Param FundID=\"%1\" Param=\"%2\" Default=\"?\" Desc=\"\"/>")
                           .arg(book)
                           .arg(name),
                       Session{user});
        const DataSetPtr rows = Rows(answer);
        return rows->PhysicalRowCount() ? rows->TextValue(0, 0) : QString();
    }
    static Store* demo;
};

Store* DemoDataTest::demo = nullptr;

TEST_F(DemoDataTest, EveryDemoUserLogsInWithTheListedPassword) {
    QSet<int> ids;
    for (const DemoUser& user : DemoUsers()) {
        const std::optional<int> id = demo->CheckLogin(user.login, user.password);
        ASSERT_TRUE(id) << user.login;
        ids.insert(*id);
        EXPECT_EQ(demo->FindUser(*id)->admin, user.admin);
        // Books count from 1 and the rights array from 0. A negative listed right is expected as
        // 0, so -1 would have to read back as 0.
        for (int book = 1; book <= 3; ++book)
            EXPECT_EQ(demo->Rights(Session{*id}, book), std::max(0, user.rights[book - 1]))
                << user.login << " " << book;
    }
    EXPECT_EQ(ids.size(), 3);
    EXPECT_NE(demo->Rights(Session{UserId("maker")}, 1),
              demo->Rights(Session{UserId("checker")}, 1));
}

TEST_F(DemoDataTest, BooksExerciseTheParameters) {
    const int maker = UserId("maker");
    EXPECT_EQ(Param(0, "FHSZ_RIVIRUSFFH", maker), "1");
    EXPECT_EQ(Param(1, "JJZCFEKMSFFQ", maker), "0");
    EXPECT_EQ(Param(3, "TAQS_SFAGZRQS", maker), "2");
    // Book 2 is left without trust groups and book 1 has some, so both the empty and the filled
    // lookup can be seen.
    EXPECT_EQ(Rows(demo->Call("RIViru_GetXtfz", "<Params ztbh=\"2\"/>", Session{maker}))
                  ->PhysicalRowCount(),
              0);
    EXPECT_GT(Rows(demo->Call("RIViru_GetXtfz", "<Params ztbh=\"1\"/>", Session{maker}))
                  ->PhysicalRowCount(),
              0);
    // Both values arrive encrypted, but under different keys: the first opens with the
    // installation key, the second with the number of the asking user written as text.
    QString plain;
    ASSERT_TRUE(DecryptSysParamValue(Param(1, "JCSZ_ZCFEXSWS", maker), StoreFixture::kKey, plain));
    EXPECT_EQ(plain, "2");
    ASSERT_TRUE(
        DecryptSysParamValue(Param(3, "PTSZ_SFJGHFJ", maker), QString::number(maker), plain));
    EXPECT_EQ(plain, "3");
}

TEST_F(DemoDataTest, EveryTypeHasRecordsInEveryStateForToday) {
    const int admin = UserId("admin");
    // The list range starts and ends on this day, so the records must be dated relative to the day
    // of the run.
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    struct Family {
        const char* service;
        std::vector<int> codes;
    } families[] = {
        {"RIViru_INFO_XT", {1, 13, 5, 9, 34}},
        {"RIViru_Info_RSGBL_XT", {18, 22}},
        {"TTAZJLS_INFO_XT", {18, 0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Family& family : families) {
        for (const int lb : family.codes) {
            const DataSetPtr rows = Rows(demo->Call(
                family.service, ListDocument("1,2,3", today, today, lb), Session{admin}));
            // A set ignores how many records share a state; a missing state fails the comparison,
            // and so does an extra one.
            QSet<QString> flags;
            for (int r = 0; r < rows->PhysicalRowCount(); ++r)
                flags.insert(Cell(*rows, r, "L_XGBZ"));
            EXPECT_EQ(flags, QSet<QString>({"0", "1", "2", "3"})) << family.service << " " << lb;
        }
    }
}

TEST_F(DemoDataTest, FillsOnlyAnEmptyStore) {
    // SetUpTestSuite has already filled this store, so a second fill must be refused.
    EXPECT_THROW(FillDemoData(*demo), StoreError);
}

} // namespace
