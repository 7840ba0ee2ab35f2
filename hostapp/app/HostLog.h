#pragma once

#include <QLoggingCategory>
#include <QString>

// The host's own messages: start, login, failures shown to the user.
Q_DECLARE_LOGGING_CATEGORY(lcHost)

// Sends every message to the error output ("tahost: text") and, with a file named, also
// appends it there with its time, level and category. False and a message when the file
// cannot be opened.
bool StartHostLog(const QString& file, QString& error);
