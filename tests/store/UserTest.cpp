/*
 * Checks logins, the wait after repeated failures, stored password hashes, and the users' rights
 * on books. The UserTest cases go through the fixture's store, where maker, checker, viewer and
 * admin already exist. Failed logins count per name, so cases that expect a plain refusal stay
 * under five in a row; after the fifth, the next CheckLogin throws instead. The throttle's
 * doubling is tested on a LoginThrottle of its own with hand-made times, so nothing has to sleep.
 */
#include "hostapp/store/LoginThrottle.h"
#include "tests/store/StoreFixture.h"

#include <algorithm>
#include <chrono>

namespace {

class UserTest : public StoreFixture {};

TEST_P(UserTest, LoginChecksTheSaltedHash) {
    struct Case {
        const char* login;
        const char* password;
        bool accepted;
    } cases[] = {
        {"maker", "m-pass", true},  {"MAKER", "m-pass", true}, {" maker ", "m-pass", true},
        {"maker", "M-pass", false}, {"maker", "", false},      {"nobody", "m-pass", false},
        {"maker", "c-pass", false},
    };
    // The refused rows add at most three failures in a row for maker, so the wait never starts and
    // each refusal comes back as an empty optional.
    for (const Case& c : cases) {
        const std::optional<int> user = store->CheckLogin(c.login, c.password);
        EXPECT_EQ(user.has_value(), c.accepted) << c.login << " " << c.password;
        if (user) {
            EXPECT_EQ(*user, maker);
        }
    }
}

// The time a refusal takes must not tell which names exist: an unknown name costs the same
// key derivation as a wrong password of a known one.
TEST_P(UserTest, UnknownNameTakesAsLongAsAWrongPassword) {
    const auto fastest = [&](const char* login) {
        auto best = std::chrono::steady_clock::duration::max();
        // Three tries stay under the five failures that would make the name wait, and keeping the
        // fastest drops tries slowed by other load.
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(store->CheckLogin(login, "wrong"));
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return best;
    };
    const auto known = fastest("maker");
    const auto unknown = fastest("nobody");
    // A one-sided bound with room for noise: if the known name takes 30 ms, the unknown one must
    // take more than 10 ms.
    EXPECT_GT(unknown * 3, known) << "unknown " << unknown.count() << ", known " << known.count();
}

// After five failures in a row a name waits, even with the right password; other names and a
// success before the fifth failure are not held up.
TEST_P(UserTest, RepeatedFailuresMakeTheNameWait) {
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(store->CheckLogin("maker", "wrong"));
    // The success clears the count. Were the four failures kept, the first wrong try below would
    // be the fifth and the next one would throw.
    EXPECT_EQ(store->CheckLogin("maker", "m-pass"), maker);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(store->CheckLogin("Maker", "wrong"));
    EXPECT_EQ(store->LoginWait("maker"), 1);
    try {
        store->CheckLogin("maker", "m-pass");
        ADD_FAILURE() << "logged in while the name waits";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.text(), "登录失败次数过多，请1秒后再试");
    }
    EXPECT_EQ(store->CheckLogin("checker", "c-pass"), checker);
    EXPECT_EQ(store->LoginWait("checker"), 0);
}

TEST(LoginThrottleTest, WaitsDoubleAfterTheFifthFailureUpToFiveMinutes) {
    LoginThrottle throttle;
    const auto start = LoginThrottle::Clock::now();
    struct Step {
        int failures; // in a row so far
        int wait;     // seconds after the last one
    } steps[] = {{1, 0}, {4, 0}, {5, 1}, {6, 2}, {7, 4}, {9, 16}, {13, 256}, {14, 300}, {30, 300}};
    int failed = 0;
    auto now = start;
    for (const Step& step : steps) {
        while (failed < step.failures) {
            now += std::chrono::hours(1); // each try after the last wait is over
            throttle.Failed("maker", now);
            ++failed;
        }
        // The wait is 2^(failures - 5) seconds from the fifth failure on: 7 gives 4, 13 gives 256,
        // and 14 would give 512 but is capped at 300.
        EXPECT_EQ(throttle.WaitSeconds("maker", now), step.wait) << step.failures;
        EXPECT_EQ(throttle.WaitSeconds("MAKER ", now), step.wait) << step.failures;
        EXPECT_EQ(throttle.WaitSeconds("maker", now + std::chrono::seconds(step.wait)), 0);
    }
    EXPECT_EQ(throttle.WaitSeconds("checker", now), 0);
    throttle.Succeeded("maker");
    EXPECT_EQ(throttle.WaitSeconds("maker", now), 0);
    // Had the success left the count at 30, this failure would bring the full 300 seconds; 0 shows
    // that counting began again.
    throttle.Failed("maker", now);
    EXPECT_EQ(throttle.WaitSeconds("maker", now), 0);
}

TEST_P(UserTest, PasswordsAreNeverStoredInTheClear) {
    SqlStatement query = store->Database().Prepare("SELECT vc_password FROM users ORDER BY l_id");
    QStringList hashes;
    while (query.Step())
        hashes.append(query.Text(0));
    ASSERT_EQ(hashes.size(), 4);
    for (const QString& hash : hashes) {
        EXPECT_TRUE(hash.startsWith("pbkdf2-sha256$")) << hash;
        EXPECT_FALSE(hash.contains("pass"));
    }
    EXPECT_EQ(hashes.removeDuplicates(), 0);
}

TEST_P(UserTest, ChangedPasswordReplacesTheOld) {
    store->SetPassword(viewer, "new secret");
    EXPECT_FALSE(store->CheckLogin("viewer", "v-pass"));
    EXPECT_EQ(store->CheckLogin("viewer", "new secret"), viewer);
    EXPECT_THROW(store->SetPassword(9999, "x"), StoreError);
    EXPECT_THROW(store->SetPassword(viewer, ""), StoreError);
}

TEST_P(UserTest, UsersBooksAndRights) {
    EXPECT_THROW(store->AddUser("Maker", "重名", "x", false), StoreError);
    EXPECT_THROW(store->AddUser("", "无名", "x", false), StoreError);
    const QList<UserInfo> users = store->Users();
    // Four users also shows that the two refused AddUser calls left nothing behind, and it guards
    // the index 3 below.
    ASSERT_EQ(users.size(), 4);
    EXPECT_EQ(users[3].login, "admin");
    EXPECT_TRUE(users[3].admin);
    EXPECT_EQ(store->FindUser(checker)->name, "李复核");
    EXPECT_FALSE(store->FindUser(9999));

    // Rights are a sum of bits: 7 is 1 + 2 + 4, 10 is 2 + 8, and 15 is all four. The admin gets 15
    // on book 2 but 0 on book 99, which does not exist.
    EXPECT_EQ(store->Rights(Session{maker}, 1), 7);
    EXPECT_EQ(store->Rights(Session{checker}, 2), 10);
    EXPECT_EQ(store->Rights(Session{viewer}, 2), 0);
    EXPECT_EQ(store->Rights(Session{admin}, 2), 15);
    EXPECT_EQ(store->Rights(Session{admin}, 99), 0);
    EXPECT_EQ(store->Books(Session{viewer}).size(), 1);
    EXPECT_EQ(store->Books(Session{admin}).size(), 2);
    EXPECT_THROW(store->Books(Session{9999}), StoreError);
    EXPECT_THROW(store->SetRights(viewer, 2, 16), StoreError);
    EXPECT_THROW(store->SetRights(viewer, 99, 1), StoreError);
    store->SetRights(viewer, 2, 8);
    EXPECT_EQ(store->Rights(Session{viewer}, 2), 8);
}

TEST(InstallationKeyTest, FreshKeysAreSixteenLettersOrDigits) {
    const QString first = NewInstallationKey();
    EXPECT_EQ(first.size(), 16);
    // isLetterOrNumber also accepts letters such as é (233), so the bound of 128 is what keeps the
    // key to ASCII.
    for (const QChar c : first)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << first;
    EXPECT_NE(NewInstallationKey(), first);
}

STORE_TEST_ON_EVERY_ENGINE(UserTest);

} // namespace
