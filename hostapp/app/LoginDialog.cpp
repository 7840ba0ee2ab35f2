/*
 * Asks for a user name and password until they are accepted or the user gives up. The login button
 * runs TryLogin, which leaves the decision to CheckCredentials: success stores the user's id and
 * closes the dialog with mrOk, failure shows the reason and keeps it open. AskLogin runs the
 * dialog modally and turns its outcome into an id or nothing.
 */
#include "hostapp/app/LoginDialog.h"

#include "hostapp/app/Credentials.h"
#include "platform/toolkit/ModalRunner.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LoginDialog::LoginDialog(Store& store, const QString& login, QWidget* parent)
    : QDialog(parent), store(store) {
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(QStringLiteral("登录"));

    edtUser = new QLineEdit(login, this);
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtUser->setMaxLength(32);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setStyleSheet(QStringLiteral("color: red"));

    auto* BBtnOK = new QPushButton(QStringLiteral("登录"), this);
    BBtnOK->setObjectName(QStringLiteral("BBtnOK"));
    // As the default button it also answers the Enter key in either field.
    BBtnOK->setDefault(true);
    auto* BBtnCancel = new QPushButton(QStringLiteral("取消"), this);
    BBtnCancel->setObjectName(QStringLiteral("BBtnCancel"));
    connect(BBtnOK, &QPushButton::clicked, this, [this] { TryLogin(); });
    connect(BBtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("用户名"), edtUser);
    fields->addRow(QStringLiteral("密码"), edtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BBtnOK);
    buttons->addWidget(BBtnCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(lblMessage);
    column->addLayout(buttons);

    (login.isEmpty() ? edtUser : edtPassword)->setFocus();
}

void LoginDialog::TryLogin() {
    QString error;
    const std::optional<int> user =
        CheckCredentials(store, edtUser->text(), edtPassword->text(), error);
    if (!user) {
        lblMessage->setText(error);
        // Only the password is emptied; the name stays, so a mistyped password does not cost
        // typing both again.
        edtPassword->clear();
        // Where the message asks to type: the missing name, else the password again.
        (edtUser->text().trimmed().isEmpty() ? edtUser : edtPassword)->setFocus();
        return;
    }
    // Set before done, because AskLogin reads the id once the dialog has closed.
    userId = *user;
    done(mrOk);
}

std::optional<int> AskLogin(Store& store, QWidget* parent, const QString& login) {
    LoginDialog dialog(store, login, parent);
    // The id starts at 0 and changes only on a successful login, so 0 means nobody logged in and
    // cannot serve as a real user's id here.
    if (ShowModal(&dialog) != mrOk || dialog.UserId() == 0)
        return std::nullopt;
    return dialog.UserId();
}
