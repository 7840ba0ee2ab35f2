#pragma once

#include <QString>

#include <optional>

class Store;

// The environment variable that carries the password of a non-interactive start.
inline constexpr char kPasswordVariable[] = "TAHOST_PASSWORD";

// The password of a non-interactive start: the first line of the password file when one is
// given, else the environment variable, which is then removed so that no child process
// inherits it. Passwords never come from the command line.
std::optional<QString> ReadPassword(const QString& passwordFile, QString& error);
// The first line of a password file; nothing and a message when it cannot be used.
std::optional<QString> PasswordFromFile(const QString& path, QString& error);

// The user id when the login and password match; else a message for the user.
std::optional<int> CheckCredentials(Store& store, const QString& login, const QString& password,
                                    QString& error);
