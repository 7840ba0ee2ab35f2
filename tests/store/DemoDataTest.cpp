/*
 * Checks that the demo data can be used as listed: its users log in with their rights, its books
 * carry the expected parameters, and the queried record types show every state for today. SetUp
 * builds a store for the engine under test the first time one is needed and keeps it in a static
 * map, so later tests on that engine read the same data through the demo pointer. The helpers look
 * up a user's id and read one parameter through the store's service calls. TearDownTestSuite
 * closes each store and drops its database.
 */
#include "hostapp/store/DemoData.h"
#include "host/SysParam.h"
#include "tests/store/StoreFixture.h"

#include <QDate>
#include <QSet>

#include <map>
#include <memory>

namespace {

// The demo data costs many key derivations: one demo store per engine for the suite, filled by
// the first test that needs it. On the server the owner makes the schema and a desk fills it,
// as README's office does.
class DemoDataTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    struct Demo {
        QString location;
        std::unique_ptr<Store> store;
    };
    static void TearDownTestSuite() {
        for (auto& [engine, built] : demos) {
            // The store closes before its database is dropped, so no connection of this process
            // still holds it.
            built.store.reset();
            DropTestDatabase(built.location);
        }
        demos.clear();
    }
    void SetUp() override {
        Demo& built = demos[GetParam()];
        if (!built.store) {
            try {
                const TestDatabase made = NewTestDatabase(GetParam(), ":memory:");
                built.location = made.desk;
                // The temporary store is destroyed at the end of this statement, so the owner's
                // store is closed before the desk's opens.
                if (GetParam() == SqlEngine::Postgres)
                    Store(Options(made.owner));
                built.store = std::make_unique<Store>(Options(made.desk));
                FillDemoData(*built.store);
            } catch (const std::exception& error) {
                // FillDemoData may throw after the store was opened. Clearing the pointer keeps a
                // half-filled store from passing for a finished one, and the next test builds
                // anew.
                built.store.reset();
                FAIL() << error.what();
            }
        }
        demo = built.store.get();
    }
    static StoreOptions Options(const QString& location) {
        StoreOptions options;
        options.path = location;
        options.installationKey = StoreFixture::kKey;
        return options;
    }
    // Logs in with the password from the demo list to get the id. A login missing from the list
    // gives 0; a listed one must log in, since the optional is dereferenced unchecked.
    int UserId(const char* login) {
        for (const DemoUser& user : DemoUsers())
            if (QLatin1String(user.login) == QLatin1String(login))
                return *demo->CheckLogin(user.login, user.password);
        return 0;
    }
    QString Param(int book, const char* name, int user) {
        const auto answer =
            demo->Call("Get_Account_SysParam",
                       QString("<Param FundID=\"%1\" Param=\"%2\" Default=\"?\" Desc=\"\"/>")
                           .arg(book)
                           .arg(name),
                       Session{user});
        const DataSetPtr rows = Rows(answer);
        return rows->PhysicalRowCount() ? rows->TextValue(0, 0) : QString();
    }

    static std::map<SqlEngine, Demo> demos;
    Store* demo = nullptr;
};

std::map<SqlEngine, DemoDataTest::Demo> DemoDataTest::demos;

TEST_P(DemoDataTest, EveryDemoUserLogsInWithTheListedPassword) {
    QSet<int> ids;
    for (const DemoUser& user : DemoUsers()) {
        const std::optional<int> id = demo->CheckLogin(user.login, user.password);
        ASSERT_TRUE(id) << user.login;
        ids.insert(*id);
        EXPECT_EQ(demo->FindUser(*id)->admin, user.admin);
        // Books count from 1 and the rights array from 0, so book 3 reads rights[2]. A negative
        // listed value is expected to show as 0.
        for (int book = 1; book <= 3; ++book)
            EXPECT_EQ(demo->Rights(Session{*id}, book), std::max(0, user.rights[book - 1]))
                << user.login << " " << book;
    }
    EXPECT_EQ(ids.size(), 3);
    EXPECT_NE(demo->Rights(Session{UserId("maker")}, 1),
              demo->Rights(Session{UserId("checker")}, 1));
}

TEST_P(DemoDataTest, BooksExerciseTheParameters) {
    const int maker = UserId("maker");
    EXPECT_EQ(Param(0, "FHSZ_RIVIRUSFFH", maker), "1");
    EXPECT_EQ(Param(1, "JJZCFEKMSFFQ", maker), "0");
    EXPECT_EQ(Param(3, "TAQS_SFAGZRQS", maker), "2");
    EXPECT_EQ(Rows(demo->Call("RIViru_GetXtfz", "<Params ztbh=\"2\"/>", Session{maker}))
                  ->PhysicalRowCount(),
              0);
    EXPECT_GT(Rows(demo->Call("RIViru_GetXtfz", "<Params ztbh=\"1\"/>", Session{maker}))
                  ->PhysicalRowCount(),
              0);
    QString plain;
    // The two encrypted values need different keys: book 1's opens with the installation key, book
    // 3's with the reading user's id as decimal text.
    ASSERT_TRUE(DecryptSysParamValue(Param(1, "JCSZ_ZCFEXSWS", maker), StoreFixture::kKey, plain));
    EXPECT_EQ(plain, "2");
    ASSERT_TRUE(
        DecryptSysParamValue(Param(3, "PTSZ_SFJGHFJ", maker), QString::number(maker), plain));
    EXPECT_EQ(plain, "3");
}

TEST_P(DemoDataTest, EveryTypeHasRecordsInEveryStateForToday) {
    const int admin = UserId("admin");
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
            // A set ignores how many records share a state: flags 0, 0, 1, 2, 3 pass, while a
            // missing or an additional flag fails.
            QSet<QString> flags;
            for (int r = 0; r < rows->PhysicalRowCount(); ++r)
                flags.insert(Cell(*rows, r, "L_XGBZ"));
            EXPECT_EQ(flags, QSet<QString>({"0", "1", "2", "3"})) << family.service << " " << lb;
        }
    }
}

TEST_P(DemoDataTest, FillsOnlyAnEmptyStore) {
    // SetUp has already filled the store, so this second fill must be refused whatever order the
    // tests run in.
    EXPECT_THROW(FillDemoData(*demo), StoreError);
}

STORE_TEST_ON_EVERY_ENGINE(DemoDataTest);

} // namespace
