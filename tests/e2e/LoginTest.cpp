#include "hostapp/app/Credentials.h"
#include "hostapp/app/LoginDialog.h"
#include "tests/e2e/HostFixture.h"

#include "platform/toolkit/ModalRunner.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Login = HostFixture;

TEST_F(Login, StoreChecksNameAndPassword) {
    struct Case {
        const char* login;
        const char* password;
        bool accepted;
        const char* error;
    };
    // The name is trimmed before the lookup, the password is compared with its case, and an
    // unknown name gets the same message as a wrong password.
    const Case cases[] = {
        {"maker", "maker-2024", true, ""},
        {"checker", "checker-2024", true, ""},
        {" admin ", "admin-2024", true, ""},
        {"maker", "checker-2024", false, "用户名或密码错误"},
        {"maker", "", false, "用户名或密码错误"},
        {"maker", "MAKER-2024", false, "用户名或密码错误"},
        {"nobody", "maker-2024", false, "用户名或密码错误"},
        {"", "maker-2024", false, "请输入用户名"},
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<int> user = CheckCredentials(*store, c.login, c.password, error);
        EXPECT_EQ(user.has_value(), c.accepted) << c.login << "/" << c.password;
        if (user) {
            EXPECT_EQ(*user, UserId(QString::fromUtf8(c.login).trimmed()));
        }
        EXPECT_EQ(error, c.error) << c.login << "/" << c.password;
    }
}

TEST_F(Login, WrongPasswordKeepsTheDialogOpenUntilTheRightOne) {
    QStringList messages;
    ModalDriver driver([&](QDialog* dialog) {
        auto* password = dialog->findChild<QLineEdit*>("edtPassword");
        auto* ok = dialog->findChild<QPushButton*>("BBtnOK");
        dialog->findChild<QLineEdit*>("edtUser")->setText("checker");
        // A wrong password, then one that belongs to maker, then the right one, all in the same
        // open dialog.
        for (const char* attempt : {"wrong", "maker-2024", "checker-2024"}) {
            password->setText(attempt);
            ok->click();
            // Read before the visibility check, so the accepted attempt adds a message too: the
            // label still holds the second refusal's text, which makes three equal entries.
            messages.append(dialog->findChild<QLabel*>("lblMessage")->text());
            if (!dialog->isVisible())
                break;
            EXPECT_TRUE(password->text().isEmpty());
        }
        return dialog->result();
    });
    EXPECT_EQ(AskLogin(*store, nullptr), UserId("checker"));
    EXPECT_EQ(messages, QStringList({"用户名或密码错误", "用户名或密码错误", "用户名或密码错误"}));
}

// The field the message asks for gets the cursor: a name typed after "请输入用户名" must not
// go into the hidden password field.
TEST_F(Login, FailureFocusesTheFieldToTypeAgain) {
    QList<QWidget*> focused;
    QWidget* user = nullptr;
    QWidget* password = nullptr;
    ModalDriver driver([&](QDialog* dialog) {
        auto* userEdit = dialog->findChild<QLineEdit*>("edtUser");
        auto* passwordEdit = dialog->findChild<QLineEdit*>("edtPassword");
        user = userEdit;
        password = passwordEdit;
        auto* ok = dialog->findChild<QPushButton*>("BBtnOK");
        for (const char* name : {"", " ", "maker", "maker"}) {
            userEdit->setText(name);
            passwordEdit->setText(focused.size() < 3 ? "wrong" : "maker-2024");
            ok->click();
            if (!dialog->isVisible())
                break;
            focused.append(dialog->focusWidget());
        }
        return dialog->result();
    });
    EXPECT_EQ(AskLogin(*store, nullptr), UserId("maker"));
    EXPECT_EQ(focused, QList<QWidget*>({user, user, password}));
}

TEST_F(Login, CancelledDialogLogsNobodyIn) {
    ModalDriver driver([](QDialog* dialog) {
        // The password is right and the name preset, so only the Cancel button can lead to no
        // user.
        dialog->findChild<QLineEdit*>("edtPassword")->setText("maker-2024");
        dialog->findChild<QPushButton*>("BBtnCancel")->click();
        return dialog->result();
    });
    EXPECT_EQ(AskLogin(*store, nullptr, "maker"), std::nullopt);
}

TEST_F(Login, PresetUserNameIsShown) {
    QString shown;
    ModalDriver driver([&](QDialog* dialog) {
        shown = dialog->findChild<QLineEdit*>("edtUser")->text();
        return int(mrCancel);
    });
    AskLogin(*store, nullptr, "checker");
    EXPECT_EQ(shown, "checker");
}

// Restores the password variable after a test.
class PasswordSource : public ::testing::Test {
protected:
    void SetUp() override {
        // qgetenv gives an empty value for an unset variable as well as an empty one, so whether
        // it was set is kept apart.
        saved = qEnvironmentVariableIsSet(kPasswordVariable);
        value = qgetenv(kPasswordVariable);
        qunsetenv(kPasswordVariable);
    }
    void TearDown() override {
        if (saved)
            qputenv(kPasswordVariable, value);
        else
            qunsetenv(kPasswordVariable);
    }
    QString WriteFile(const QByteArray& content) {
        const QString path = dir.filePath("password");
        // WriteOnly empties an earlier file at this path, and the file is closed on return, before
        // the caller reads it.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir dir;
    bool saved = false;
    QByteArray value;
};

TEST_F(PasswordSource, EnvironmentVariableIsReadOnceAndRemoved) {
    qputenv(kPasswordVariable, "maker-2024");
    QString error;
    EXPECT_EQ(ReadPassword(QString(), error), QString("maker-2024"));
    EXPECT_FALSE(qEnvironmentVariableIsSet(kPasswordVariable));
    EXPECT_EQ(ReadPassword(QString(), error), std::nullopt);
    EXPECT_TRUE(error.contains("TAHOST_PASSWORD")) << error.toStdString();
}

TEST_F(PasswordSource, EmptyVariableIsRefused) {
    qputenv(kPasswordVariable, "");
    QString error;
    EXPECT_EQ(ReadPassword(QString(), error), std::nullopt);
    EXPECT_EQ(error, "环境变量TAHOST_PASSWORD为空");
}

TEST_F(PasswordSource, FileGivesItsFirstLineAndWinsOverTheVariable) {
    qputenv(kPasswordVariable, "from-environment");
    // A line end of either kind is cut off and inner spaces stay. An empty first line is refused
    // even with a password on the second, and so are 5000 characters on one line.
    const struct {
        QByteArray content;
        std::optional<QString> password;
    } cases[] = {
        {"maker-2024\n", QString("maker-2024")},
        {"maker-2024\r\nsecond line\n", QString("maker-2024")},
        {"密码 with space", QString("密码 with space")},
        {"\nmaker-2024\n", std::nullopt},
        {"", std::nullopt},
        {QByteArray(5000, 'x'), std::nullopt},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ReadPassword(WriteFile(c.content), error), c.password)
            << c.content.left(40).data();
        EXPECT_EQ(error.isEmpty(), c.password.has_value()) << error.toStdString();
    }
    EXPECT_EQ(qEnvironmentVariable(kPasswordVariable), "from-environment");
}

TEST_F(PasswordSource, MissingFileIsNamed) {
    QString error;
    const QString path = dir.filePath("absent");
    EXPECT_EQ(ReadPassword(path, error), std::nullopt);
    EXPECT_TRUE(error.contains(path));
    // A folder in place of a file is refused too.
    EXPECT_EQ(ReadPassword(dir.path(), error), std::nullopt);
}

} // namespace
