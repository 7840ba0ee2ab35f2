#pragma once

#include <QDateTime>
#include <QString>

// The line under a printed list's title, so that a sheet on the desk says what it covers:
// "账套：… 日期：yyyy-MM-dd 至 yyyy-MM-dd 用户：… 打印时间：yyyy-MM-dd HH:mm". The user
// is named as the host's user list names them, by id when the list lacks the user.
QString ListPrintHeader(const QString& books, double beginDay, double endDay, int userId,
                        const QDateTime& printed);
