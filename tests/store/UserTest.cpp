#include "tests/store/StoreFixture.h"

namespace {

TEST_F(StoreFixture, LoginChecksTheSaltedHash) {
    struct Case {
        const char* login;
        const char* password;
        bool accepted;
    } cases[] = {
        {"maker", "m-pass", true},  {"MAKER", "m-pass", true}, {" maker ", "m-pass", true},
        {"maker", "M-pass", false}, {"maker", "", false},      {"nobody", "m-pass", false},
        {"maker", "c-pass", false},
    };
    for (const Case& c : cases) {
        const std::optional<int> user = store->CheckLogin(c.login, c.password);
        EXPECT_EQ(user.has_value(), c.accepted) << c.login << " " << c.password;
        if (user) {
            EXPECT_EQ(*user, maker);
        }
    }
}

TEST_F(StoreFixture, PasswordsAreNeverStoredInTheClear) {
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

TEST_F(StoreFixture, ChangedPasswordReplacesTheOld) {
    store->SetPassword(viewer, "new secret");
    EXPECT_FALSE(store->CheckLogin("viewer", "v-pass"));
    EXPECT_EQ(store->CheckLogin("viewer", "new secret"), viewer);
    EXPECT_THROW(store->SetPassword(9999, "x"), StoreError);
    EXPECT_THROW(store->SetPassword(viewer, ""), StoreError);
}

TEST_F(StoreFixture, UsersBooksAndRights) {
    EXPECT_THROW(store->AddUser("Maker", "重名", "x", false), StoreError);
    EXPECT_THROW(store->AddUser("", "无名", "x", false), StoreError);
    const QList<UserInfo> users = store->Users();
    ASSERT_EQ(users.size(), 4);
    EXPECT_EQ(users[3].login, "admin");
    EXPECT_TRUE(users[3].admin);
    EXPECT_EQ(store->FindUser(checker)->name, "李复核");
    EXPECT_FALSE(store->FindUser(9999));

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
    for (const QChar c : first)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << first;
    EXPECT_NE(NewInstallationKey(), first);
}

} // namespace
