#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class Store;

// User name and password, checked against the store. A wrong pair keeps the dialog open
// with a message, so the user can try again.
class LoginDialog : public QDialog {
public:
    LoginDialog(Store& store, const QString& login, QWidget* parent = nullptr);

    int UserId() const { return userId; }

private:
    void TryLogin();

    Store& store;
    QLineEdit* edtUser = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLabel* lblMessage = nullptr;
    int userId = 0;
};

// Shows the dialog until a user logs in (his id) or the user cancels (nothing).
std::optional<int> AskLogin(Store& store, QWidget* parent, const QString& login = QString());
