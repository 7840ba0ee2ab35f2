/*
 * Checks book parameters along two paths: the services, which answer as the module would receive
 * them, and the store's typed functions, which take and return plain text. Both look for the
 * book's own value, then the value of book 0, then the caller's default. Registering a name with
 * method 1 or 2 changes how its value is stored and answered, so the tests compare the raw column,
 * the answer and the decrypted text. The rest covers batches, which are written whole or not at
 * all, clearing, and refused names and books.
 */
#include "host/SysParam.h"
#include "hostapp/store/ServiceError.h"
#include "tests/store/StoreFixture.h"

namespace {

class ParameterTest : public StoreFixture {
protected:
    // The book is filled in first, then name and fallback in one call, so a percent sign followed
    // by a digit in the name is not taken for a placeholder. Both go into the XML unescaped and
    // must not contain quotes, ampersands or angle brackets.
    HostServices::ServiceAnswer Ask(int book, const QString& name, const QString& fallback,
                                    int user) {
        return Call("Get_Account_SysParam",
                    QString("<Param FundID=\"%1\" Param=\"%2\" Default=\"%3\" Desc=\"\"/>")
                        .arg(book)
                        .arg(name, fallback),
                    user);
    }
    // User 0 stands for maker. The answer must be one row with one column; if there is no row, the
    // failed expectation is reported and an empty string returned instead of reading a cell that
    // does not exist.
    QString Value(int book, const QString& name, const QString& fallback = "dflt", int user = 0) {
        const DataSetPtr rows = Rows(Ask(book, name, fallback, user ? user : maker));
        EXPECT_EQ(rows->PhysicalRowCount(), 1);
        EXPECT_EQ(rows->FieldCount(), 1);
        return rows->PhysicalRowCount() ? rows->TextValue(0, 0) : QString();
    }
    // Reads the column directly, past the store's decryption and its fallback to book 0. The tests
    // expect "<absent>" where there is no row, which keeps that apart from a stored empty value.
    QString StoredText(int book, const QString& name) {
        return Scalar("SELECT vc_value FROM sys_param WHERE l_book = ? AND vc_name = ?",
                      {qint64(book), name});
    }
    // Failure gives a marker text, so it cannot be mistaken for a value that decrypts to nothing.
    static QString Decrypted(const QString& value, const QString& key) {
        QString plain;
        return DecryptSysParamValue(value, key, plain) ? plain : "<not decrypted>";
    }
};

// A book's parameters are read only by those who see the book; the global ones by everyone.
TEST_P(ParameterTest, ReadsFollowBookRights) {
    // Every book holds a different text, so an answer also shows whose row it was read from.
    store->SetParameter(0, "JJZCFEKMSFFQ", "g");
    store->SetParameter(1, "JJZCFEKMSFFQ", "one");
    store->SetParameter(2, "JJZCFEKMSFFQ", "two");
    struct Case {
        int user;
        int book;
        const char* value; // nullptr: refused
    } cases[] = {
        {viewer, 0, "g"},      {viewer, 1, "one"}, {viewer, 2, nullptr}, {viewer, 7, nullptr},
        {viewer, -1, nullptr}, {maker, 2, "two"},  {admin, 2, "two"},    {admin, 7, nullptr},
    };
    for (const Case& c : cases) {
        const auto answer = Ask(c.book, "JJZCFEKMSFFQ", "dflt", c.user);
        if (c.value) {
            EXPECT_EQ(Value(c.book, "JJZCFEKMSFFQ", "dflt", c.user), c.value) << c.user << c.book;
            continue;
        }
        EXPECT_EQ(answer.status, ServiceStatus::NoRight) << c.user << " " << c.book;
        EXPECT_EQ(answer.error, QString("您没有查看账套%1的权限").arg(c.book));
        EXPECT_TRUE(answer.result.isEmpty());
    }
}

TEST_P(ParameterTest, BookValueBeforeGlobalValueBeforeDefault) {
    // Book 2 overrides the global "1" with "0", while book 1 has no row of its own and gets "1".
    // The second name is set for book 1 alone, so book 2 falls through to the default: another
    // book's value is never borrowed.
    store->SetParameter(0, "JJZCFEKMSFFQ", "1");
    store->SetParameter(2, "JJZCFEKMSFFQ", "0");
    store->SetParameter(1, "TAQS_SFAGZRQS", "2");
    struct Case {
        int book;
        const char* name;
        const char* expected;
    } cases[] = {
        {2, "JJZCFEKMSFFQ", "0"},  {1, "JJZCFEKMSFFQ", "1"},     {0, "JJZCFEKMSFFQ", "1"},
        {1, "TAQS_SFAGZRQS", "2"}, {2, "TAQS_SFAGZRQS", "dflt"}, {2, "FHSZ_RIVIRUSFFH", "1"},
        {1, "NOT_SET", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.book, c.name), c.expected) << c.book << " " << c.name;
    // An empty default is a valid answer and still comes back as one row.
    EXPECT_EQ(Value(1, "NOT_SET", ""), "");
}

TEST_P(ParameterTest, EncryptedRegistryListsNamesAndMethods) {
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    store->RegisterEncryptedParameter("ptsz_sfjghfj", 1);
    const DataSetPtr rows = Rows(Call("Get_SysParam_Encrypt", "", maker));
    EXPECT_EQ(Columns(*rows), QStringList({"VC_CSDM", "L_JMFS"}));
    ASSERT_EQ(rows->PhysicalRowCount(), 2);
    EXPECT_EQ(Cell(*rows, 0, "VC_CSDM"), "JCSZ_ZCFEXSWS");
    EXPECT_EQ(Cell(*rows, 0, "L_JMFS"), "2");
    // Registered in lower case above; the registry answers in upper case.
    EXPECT_EQ(Cell(*rows, 1, "VC_CSDM"), "PTSZ_SFJGHFJ");
    EXPECT_EQ(Cell(*rows, 1, "L_JMFS"), "1");
}

TEST_P(ParameterTest, EncryptedNamesAreListedTypedInUpperCase) {
    EXPECT_TRUE(store->EncryptedParameters().isEmpty());
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    store->RegisterEncryptedParameter("ptsz_sfjghfj", 1);
    store->RegisterEncryptedParameter("TAQS_SYLMXHSBZ", 2);
    // Method 0 takes the name off the list, and the different case must still hit the entry made
    // one line earlier. Two of the three names therefore remain.
    store->RegisterEncryptedParameter("taqs_sylmxhsbz", 0);
    const QMap<QString, int> expected = {{"JCSZ_ZCFEXSWS", 2}, {"PTSZ_SFJGHFJ", 1}};
    EXPECT_EQ(store->EncryptedParameters(), expected);
}

// The module's own Base64 and SM4 must read what the store encrypted with OpenSSL.
TEST_P(ParameterTest, MethodTwoIsStoredAndAnsweredUnderTheInstallationKey) {
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    const struct {
        QString plain;
        // For example, 16 characters of ASCII fill one block and stay at 16 bytes, while 17 need a
        // second block and give 32.
        int bytes; // zero-padded to whole blocks, no block added to a full one
    } cases[] = {{"4", 16},
                 {"", 0},
                 {"0123456789abcdef", 16},
                 {"0123456789abcdefX", 32},
                 {"小数位数四", 16}};
    for (const auto& c : cases) {
        store->SetParameter(1, "JCSZ_ZCFEXSWS", c.plain);
        const QString answered = Value(1, "JCSZ_ZCFEXSWS");
        // Under method 2 the service passes the stored text on unchanged; decrypting is left to
        // the module.
        EXPECT_EQ(StoredText(1, "JCSZ_ZCFEXSWS"), answered);
        EXPECT_EQ(QByteArray::fromBase64(answered.toLatin1()).size(), c.bytes) << c.plain;
        EXPECT_EQ(store->Parameter(1, "JCSZ_ZCFEXSWS"), c.plain);
        if (c.plain.isEmpty()) {
            EXPECT_EQ(answered, ""); // no bytes: the module uses the value as it stands
            continue;
        }
        EXPECT_NE(answered, c.plain);
        EXPECT_EQ(Decrypted(answered, kKey), c.plain);
    }
}

// The key is the asking user's id written in decimal, so one stored value gives a different answer
// for each user.
TEST_P(ParameterTest, MethodOneIsAnsweredUnderTheAskingUsersId) {
    store->RegisterEncryptedParameter("PTSZ_SFJGHFJ", 1);
    store->SetParameter(1, "PTSZ_SFJGHFJ", "3");
    EXPECT_NE(StoredText(1, "PTSZ_SFJGHFJ"), "3");
    const QString forMaker = Value(1, "PTSZ_SFJGHFJ", "0", maker);
    const QString forChecker = Value(1, "PTSZ_SFJGHFJ", "0", checker);
    EXPECT_NE(forMaker, forChecker);
    EXPECT_EQ(Decrypted(forMaker, QString::number(maker)), "3");
    EXPECT_EQ(Decrypted(forChecker, QString::number(checker)), "3");
    // A wrong key may fail outright or yield other text; either satisfies this check.
    EXPECT_NE(Decrypted(forMaker, QString::number(checker)), "3");
}

TEST_P(ParameterTest, RegisteringLaterReencryptsStoredValues) {
    // Both values are written before the name is registered, so they start as plain text.
    // Registering has to convert the rows of every book, the global one included.
    store->SetParameter(1, "TAQS_SYLMXHSBZ", "N");
    store->SetParameter(0, "TAQS_SYLMXHSBZ", "0");
    store->RegisterEncryptedParameter("TAQS_SYLMXHSBZ", 2);
    EXPECT_EQ(Decrypted(StoredText(1, "TAQS_SYLMXHSBZ"), kKey), "N");
    EXPECT_EQ(Decrypted(StoredText(0, "TAQS_SYLMXHSBZ"), kKey), "0");
    // Going back to method 0 must decrypt the rows too, or readers would be handed cipher text as
    // if it were the value.
    store->RegisterEncryptedParameter("TAQS_SYLMXHSBZ", 0);
    EXPECT_EQ(StoredText(1, "TAQS_SYLMXHSBZ"), "N");
    EXPECT_EQ(Value(1, "TAQS_SYLMXHSBZ"), "N");
}

TEST_P(ParameterTest, EncryptedParametersNeedTheInstallationKey) {
    // Lets go of the fixture's store before a second one opens the same database. The pointer is
    // empty from here on, so the test must use keyless only.
    store.reset();
    StoreOptions options = Options(DbPath());
    options.installationKey.clear();
    Store keyless(options);
    keyless.RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    // The write is refused instead of falling back to storing the value in plain text.
    EXPECT_THROW(keyless.SetParameter(1, "JCSZ_ZCFEXSWS", "2"), StoreError);
    EXPECT_EQ(keyless.Parameter(1, "JCSZ_ZCFEXSWS", "2"), "2");
}

TEST_P(ParameterTest, BatchWritesEveryChangeEncryptingRegisteredNames) {
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    store->SetParameters({{0, "JJZCFEKMSFFQ", "1"}, {2, "JCSZ_ZCFEXSWS", "3"}, {1, "X1", "a"}});
    EXPECT_EQ(store->Parameter(0, "JJZCFEKMSFFQ"), "1");
    EXPECT_EQ(store->Parameter(2, "JCSZ_ZCFEXSWS"), "3");
    EXPECT_EQ(Decrypted(StoredText(2, "JCSZ_ZCFEXSWS"), kKey), "3");
    EXPECT_EQ(store->Parameter(1, "X1"), "a");
    // An empty batch is allowed and leaves existing values alone.
    store->SetParameters({});
    EXPECT_EQ(store->Parameter(1, "X1"), "a");
}

// A refusal or a database failure at the last change leaves the earlier ones unwritten.
TEST_P(ParameterTest, BatchWritesNothingWhenItsLastChangeFails) {
    store->SetParameter(1, "TAQS_SYLMXHSBZ", "N");
    // Makes the database itself reject this one name, so the last case below fails during writing
    // and not in the store's own checks.
    ASSERT_EQ(FailWrites("INSERT", "sys_param", "NEW.vc_name = 'BROKEN'"), "ok");
    const ParameterChange last[] = {
        {1, "BAD NAME", "1"},
        {-1, "GOOD", "1"},
        {1, "GOOD", QString(4001, 'x')},
        {1, "BROKEN", "1"},
    };
    // The three good changes ahead of the bad one cover a new global row, an overwrite and a new
    // book row. Since nothing may remain of them, every pass starts from the same state.
    for (const ParameterChange& bad : last) {
        EXPECT_THROW(
            store->SetParameters(
                {{0, "JJZCFEKMSFFQ", "7"}, {1, "TAQS_SYLMXHSBZ", "Y"}, {2, "NEW_ONE", "5"}, bad}),
            StoreError)
            << bad.name;
        EXPECT_EQ(StoredText(0, "JJZCFEKMSFFQ"), "<absent>") << bad.name;
        EXPECT_EQ(StoredText(1, "TAQS_SYLMXHSBZ"), "N") << bad.name;
        EXPECT_EQ(StoredText(2, "NEW_ONE"), "<absent>") << bad.name;
    }
}

TEST_P(ParameterTest, OwnValueIsTheBooksAloneAndClearingRestoresTheGlobalOne) {
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    store->SetParameters({{0, "TAQS_SYLMXHSBZ", "0"},
                          {1, "TAQS_SYLMXHSBZ", "N"},
                          {0, "JCSZ_ZCFEXSWS", "2"},
                          {1, "JCSZ_ZCFEXSWS", "4"}});
    struct Case {
        int book;
        const char* name;
        // Empty when the book has no row of its own, even if a global value applies; for book 0
        // the global value is its own.
        std::optional<QString> own;
        const char* inForce;
    } before[] = {
        {1, "TAQS_SYLMXHSBZ", "N", "N"},         {2, "TAQS_SYLMXHSBZ", std::nullopt, "0"},
        {0, "TAQS_SYLMXHSBZ", "0", "0"},         {1, "JCSZ_ZCFEXSWS", "4", "4"},
        {2, "JCSZ_ZCFEXSWS", std::nullopt, "2"}, {1, "NOT_SET", std::nullopt, "dflt"},
    };
    for (const Case& c : before) {
        EXPECT_EQ(store->OwnParameter(c.book, c.name), c.own) << c.book << " " << c.name;
        EXPECT_EQ(store->Parameter(c.book, c.name, "dflt"), c.inForce) << c.book << " " << c.name;
    }
    store->ClearParameter(1, "taqs_sylmxhsbz");
    // A change without a value clears the parameter, and clearing one that was never set is no
    // error.
    store->SetParameters({{1, "JCSZ_ZCFEXSWS", std::nullopt}, {2, "NOT_SET", std::nullopt}});
    store->ClearParameter(0, "TAQS_SYLMXHSBZ");
    EXPECT_EQ(StoredText(1, "TAQS_SYLMXHSBZ"), "<absent>");
    EXPECT_EQ(StoredText(1, "JCSZ_ZCFEXSWS"), "<absent>");
    EXPECT_EQ(store->OwnParameter(1, "JCSZ_ZCFEXSWS"), std::nullopt);
    // With its own row gone, book 1 is answered with the global row's cipher text as stored.
    EXPECT_EQ(Value(1, "JCSZ_ZCFEXSWS"), StoredText(0, "JCSZ_ZCFEXSWS"));
    EXPECT_EQ(store->Parameter(1, "JCSZ_ZCFEXSWS"), "2");
    EXPECT_EQ(Value(1, "TAQS_SYLMXHSBZ"), "dflt");
}

TEST_P(ParameterTest, ClearingInAFailedBatchKeepsTheOwnValue) {
    store->SetParameter(1, "TAQS_SYLMXHSBZ", "N");
    // The clearing comes first and is valid by itself; it must be undone when the change after it
    // is refused.
    EXPECT_THROW(store->SetParameters({{1, "TAQS_SYLMXHSBZ", std::nullopt}, {1, "BAD NAME", "1"}}),
                 StoreError);
    EXPECT_EQ(store->OwnParameter(1, "TAQS_SYLMXHSBZ"), "N");
}

TEST_P(ParameterTest, InvalidNamesAreRefusedByTheTypedFunctions) {
    EXPECT_THROW(store->SetParameter(1, "BAD NAME", "1"), StoreError);
    EXPECT_THROW(store->SetParameter(-1, "GOOD", "1"), StoreError);
    EXPECT_THROW(store->RegisterEncryptedParameter("X;Y", 2), StoreError);
    // Reading checks the name and book as well: a bad one throws instead of passing for a
    // parameter that is not set.
    EXPECT_THROW(store->OwnParameter(1, "X' OR '1"), StoreError);
    EXPECT_THROW(store->OwnParameter(-1, "GOOD"), StoreError);
    EXPECT_THROW(store->ClearParameter(1, "BAD NAME"), StoreError);
    EXPECT_THROW(store->ClearParameter(-1, "GOOD"), StoreError);
}

STORE_TEST_ON_EVERY_ENGINE(ParameterTest);

} // namespace
