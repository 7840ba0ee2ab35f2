/*
 * Checks that a database with encrypted parameter values recognises the installation key they were
 * written under and reports any other. The tests write values under one key, use Reopen to open
 * the same data with another key or none, and use Failure to read the text of the resulting error.
 * The key is bound by the first encrypted value that is stored, so whether a parameter is
 * registered before or after its value is written matters throughout.
 */
#include "hostapp/store/KeyCheck.h"
#include "hostapp/store/StoreSchema.h"
#include "tests/store/StoreFixture.h"

#include <functional>

namespace {

const QString kMismatch = "安装密钥与数据库不符";
constexpr const char* kOtherKey = "AnotherInstKey16";

class KeyCheckTest : public StoreFixture {
protected:
    void Reopen(const QString& key) { Reopen(key, DbPath()); }
    void Reopen(const QString& key, const QString& location) {
        // Closes the old store before the new one opens the same database, so the two never
        // overlap.
        store.reset();
        StoreOptions options = Options(location);
        options.installationKey = key;
        store = std::make_unique<Store>(options);
    }
    // Gives the error text, or a marker that does not contain the expected message, so an
    // operation that wrongly succeeds fails the caller's check. Exceptions other than StoreError
    // pass through to the test framework.
    static QString Failure(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const StoreError& error) {
            return error.text();
        }
        return "<no failure>";
    }
};

TEST(KeyCheckValue, DependsOnTheKeyAndDoesNotShowIt) {
    const QString check = InstallationKeyCheck(StoreFixture::kKey);
    EXPECT_EQ(check.size(), 64);
    EXPECT_EQ(check, InstallationKeyCheck(StoreFixture::kKey));
    EXPECT_NE(check, InstallationKeyCheck(kOtherKey));
    EXPECT_NE(check, InstallationKeyCheck("RIviruInstallKez"));
    EXPECT_FALSE(check.contains(StoreFixture::kKey, Qt::CaseInsensitive));
}

// The settings file is lost and a new key made: every use of the encrypted values says so.
TEST_P(KeyCheckTest, AnotherKeyIsReportedAtStartAndAtEveryEncryptedValue) {
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    store->RegisterEncryptedParameter("PTSZ_SFJGHFJ", 1);
    store->SetParameters({{1, "JCSZ_ZCFEXSWS", "4"}, {1, "PTSZ_SFJGHFJ", "3"}});
    store->SetParameter(1, "TAQS_SYLMXHSBZ", "N");
    Reopen(kOtherKey);
    // Covers verifying, reading, writing to another book, registering again, and registering over
    // a stored plain value. None may change anything, as the checks further down confirm.
    const std::function<void()> uses[] = {
        [&] { store->VerifyInstallationKey(); },
        [&] { store->Parameter(1, "JCSZ_ZCFEXSWS"); },
        [&] { store->OwnParameter(1, "PTSZ_SFJGHFJ"); },
        [&] { store->SetParameter(2, "JCSZ_ZCFEXSWS", "2"); },
        [&] { store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 0); },
        [&] { store->RegisterEncryptedParameter("TAQS_SYLMXHSBZ", 2); },
    };
    for (const auto& use : uses)
        EXPECT_TRUE(Failure(use).contains(kMismatch)) << Failure(use);
    for (const char* name : {"JCSZ_ZCFEXSWS", "PTSZ_SFJGHFJ"}) {
        const auto answer = Call(
            "Get_Account_SysParam",
            QString("<Param FundID=\"1\" Param=\"%1\" Default=\"\" Desc=\"\"/>").arg(name), maker);
        // Through a service the same failure arrives as a negative status with a text, not as an
        // exception.
        EXPECT_LT(answer.status, 0) << name;
        EXPECT_TRUE(answer.error.contains(kMismatch)) << answer.error;
    }
    EXPECT_EQ(store->Parameter(1, "TAQS_SYLMXHSBZ"), "N"); // plain values are unaffected
    EXPECT_EQ(store->OwnParameter(2, "JCSZ_ZCFEXSWS"), std::nullopt);

    // Back under the first key the values must still be readable, which shows that the refused
    // uses damaged nothing.
    Reopen(kKey);
    store->VerifyInstallationKey();
    EXPECT_EQ(store->Parameter(1, "JCSZ_ZCFEXSWS"), "4");
    EXPECT_EQ(store->Parameter(1, "PTSZ_SFJGHFJ"), "3");
    // The refused registration with 0 has not replaced the 2 given first.
    EXPECT_EQ(store->EncryptedParameters().value("JCSZ_ZCFEXSWS"), 2);
}

// Until an encrypted value is written any key is right, and the first one written binds it.
TEST_P(KeyCheckTest, FirstEncryptedValueWrittenBindsTheKey) {
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    store->SetParameter(1, "TAQS_SYLMXHSBZ", "N");
    Reopen(kOtherKey);
    store->VerifyInstallationKey();
    // The database holds no encrypted value until this write, so it is the other key that gets
    // bound and kKey that is refused afterwards.
    store->SetParameter(1, "JCSZ_ZCFEXSWS", "2");
    Reopen(kKey);
    EXPECT_TRUE(Failure([&] { store->VerifyInstallationKey(); }).contains(kMismatch));
    Reopen(kOtherKey);
    EXPECT_EQ(store->Parameter(1, "JCSZ_ZCFEXSWS"), "2");
}

TEST_P(KeyCheckTest, RegisteringOverStoredValuesBindsTheKey) {
    store->SetParameter(1, "TAQS_SYLMXHSBZ", "N");
    // The value is already stored in plain form, so registering the name is what binds the key; no
    // encrypted write follows.
    store->RegisterEncryptedParameter("TAQS_SYLMXHSBZ", 2);
    Reopen(kOtherKey);
    EXPECT_TRUE(Failure([&] { store->VerifyInstallationKey(); }).contains(kMismatch));
}

// A refused batch leaves no check value behind, so the key stays free.
TEST_P(KeyCheckTest, FailedBatchDoesNotBindTheKey) {
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    // The first entry alone would bind the key. The space in the second name makes the whole batch
    // fail, and the binding must go with it.
    EXPECT_THROW(store->SetParameters({{1, "JCSZ_ZCFEXSWS", "2"}, {1, "BAD NAME", "1"}}),
                 StoreError);
    Reopen(kOtherKey);
    store->VerifyInstallationKey();
}

TEST_P(KeyCheckTest, StoreWithoutAKeyHasNothingToCompare) {
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    store->SetParameter(1, "JCSZ_ZCFEXSWS", "2");
    // Without a key verification passes, but reading an encrypted value still fails, with a text
    // of its own.
    Reopen(QString());
    store->VerifyInstallationKey();
    EXPECT_TRUE(Failure([&] { store->Parameter(1, "JCSZ_ZCFEXSWS"); }).contains("未配置安装密钥"));
}

// A file of the first schema gets the check table on opening and keeps its data.
TEST_P(KeyCheckTest, OlderFileIsUpgraded) {
    store->SetParameter(1, "TAQS_SYLMXHSBZ", "N");
    Downgrade(1);
    Reopen(kKey, OwnerPath());
    store->RegisterEncryptedParameter("JCSZ_ZCFEXSWS", 2);
    store->SetParameter(1, "JCSZ_ZCFEXSWS", "2");
    // The plain value written before the downgrade has survived the upgrade.
    EXPECT_EQ(store->Parameter(1, "TAQS_SYLMXHSBZ"), "N");
    Reopen(kOtherKey);
    EXPECT_TRUE(Failure([&] { store->VerifyInstallationKey(); }).contains(kMismatch));
}

STORE_TEST_ON_EVERY_ENGINE(KeyCheckTest);

} // namespace
