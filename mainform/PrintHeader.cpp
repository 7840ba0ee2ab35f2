#include "mainform/PrintHeader.h"

#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/ValueText.h"

namespace {

QString UserName(int userId) {
    QString code = QString::number(userId);
    for (const CodeName& user : Host().Dictionary(QStringLiteral("用户列表")))
        if (user.code == code)
            return user.name;
    return code;
}

QString DayText(double oleDay) {
    return OleToDate(oleDay).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString ListPrintHeader(const QString& books, double beginDay, double endDay, int userId,
                        const QDateTime& printed) {
    return QStringLiteral("账套：%1    日期：%2 至 %3    用户：%4    打印时间：%5")
        .arg(books, DayText(beginDay), DayText(endDay), UserName(userId),
             printed.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}
