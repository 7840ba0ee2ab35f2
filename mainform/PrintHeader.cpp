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

// Day 0 is an empty picker: it prints as nothing, not as 1899-12-30.
QString DayText(double oleDay) {
    return oleDay == 0 ? QString() : OleToDate(oleDay).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString ListPrintHeader(const QString& books, double beginDay, double endDay, int userId,
                        const QDateTime& printed) {
    const QString period = QStringLiteral("%1 至 %2").arg(DayText(beginDay), DayText(endDay));
    return QStringLiteral("账套：%1    日期：%2    用户：%3    打印时间：%4")
        .arg(books, period.trimmed(), UserName(userId),
             printed.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}
