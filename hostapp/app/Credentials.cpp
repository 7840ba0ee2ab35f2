#include "hostapp/app/Credentials.h"

#include "hostapp/store/Store.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kMaxPasswordFile = 4096;

} // namespace

std::optional<QString> PasswordFromFile(const QString& path, QString& error) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        error = QStringLiteral("密码文件%1不存在或不是文件").arg(path);
        return std::nullopt;
    }
    if (info.size() > kMaxPasswordFile) {
        error = QStringLiteral("密码文件%1过大").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法读取密码文件%1：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    // A file within the size limit holds at most 4096 bytes, so this bound does not cut its first
    // line.
    QByteArray line = file.readLine(kMaxPasswordFile + 1);
    // Only line ends are stripped; blanks at the end remain part of the password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty()) {
        error = QStringLiteral("密码文件%1的第一行为空").arg(path);
        return std::nullopt;
    }
    return QString::fromUtf8(line);
}

std::optional<QString> ReadPassword(const QString& passwordFile, QString& error) {
    if (!passwordFile.isEmpty())
        return PasswordFromFile(passwordFile, error);
    if (!qEnvironmentVariableIsSet(kPasswordVariable)) {
        error = QStringLiteral("未提供密码：请设置环境变量%1或使用 --password-file")
                    .arg(QLatin1String(kPasswordVariable));
        return std::nullopt;
    }
    const QString password = qEnvironmentVariable(kPasswordVariable);
    // Cleared even when empty, so child processes started later do not inherit it and a second
    // call finds it unset.
    qunsetenv(kPasswordVariable);
    if (password.isEmpty()) {
        error = QStringLiteral("环境变量%1为空").arg(QLatin1String(kPasswordVariable));
        return std::nullopt;
    }
    return password;
}

std::optional<int> CheckCredentials(Store& store, const QString& login, const QString& password,
                                    QString& error) {
    if (login.trimmed().isEmpty()) {
        error = QStringLiteral("请输入用户名");
        return std::nullopt;
    }
    std::optional<int> user;
    try {
        user = store.CheckLogin(login, password);
    } catch (const StoreError& failure) {
        error = failure.text();
        return std::nullopt;
    }
    if (!user) {
        error = QStringLiteral("用户名或密码错误");
        if (const int wait = store.LoginWait(login))
            error += QStringLiteral("。连续失败次数过多，请%1秒后再试").arg(wait);
    }
    return user;
}
