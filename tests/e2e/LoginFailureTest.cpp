#include "hostapp/app/Credentials.h"
#include "hostapp/app/LoginDialog.h"
#include "tests/e2e/HostFixture.h"

#include "platform/toolkit/ModalRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <openssl/evp.h>

namespace {

// While it lives, OpenSSL finds no algorithm at all, so every password hash fails as a
// broken or misconfigured library would make it fail.
class NoAlgorithms {
public:
    NoAlgorithms() { EXPECT_EQ(EVP_set_default_properties(nullptr, "provider=none-such"), 1); }
    ~NoAlgorithms() { Restore(); }
    NoAlgorithms(const NoAlgorithms&) = delete;
    NoAlgorithms& operator=(const NoAlgorithms&) = delete;
    void Restore() {
        if (!restored) {
            EXPECT_EQ(EVP_set_default_properties(nullptr, ""), 1);
        }
        restored = true;
    }

private:
    bool restored = false;
};

using LoginFailure = HostFixture;

const QString kHashFailed = QStringLiteral("处理失败：PBKDF2 failed");

TEST_F(LoginFailure, HashThatCannotBeComputedIsAMessageForKnownAndUnknownNames) {
    NoAlgorithms broken;
    for (const char* login : {"maker", "nobody"}) {
        QString error;
        EXPECT_EQ(CheckCredentials(*store, login, "maker-2024", error), std::nullopt) << login;
        EXPECT_EQ(error, kHashFailed) << login;
    }
}

TEST_F(LoginFailure, DialogShowsTheFailureAndLogsInOnceHashingWorksAgain) {
    QStringList messages;
    bool openAfterFailure = false;
    NoAlgorithms broken;
    ModalDriver driver([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("edtUser")->setText("maker");
        auto* password = dialog->findChild<QLineEdit*>("edtPassword");
        auto* ok = dialog->findChild<QPushButton*>("BBtnOK");
        password->setText("maker-2024");
        ok->click();
        messages.append(dialog->findChild<QLabel*>("lblMessage")->text());
        openAfterFailure = dialog->isVisible();
        broken.Restore();
        password->setText("maker-2024");
        ok->click();
        return dialog->result();
    });
    EXPECT_EQ(AskLogin(*store, nullptr), UserId("maker"));
    EXPECT_EQ(messages, QStringList{kHashFailed});
    EXPECT_TRUE(openAfterFailure);
}

} // namespace
