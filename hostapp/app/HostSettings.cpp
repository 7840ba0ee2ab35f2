/*
 * Keeps the installation key in an INI file that only its owner may read and write. Reading checks
 * the form of the key and changes nothing; saving makes the file private first and writes the key
 * afterwards. LoadInstallationKey joins the two: a stored key wins, an error stops it, and only a
 * missing key leads to a new one. No result with an empty error means "no key yet", so callers
 * have to look at the error text as well.
 */
#include "hostapp/app/HostSettings.h"

#include "hostapp/store/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The slash separates section and entry: SM4Key in the section [Installation].
const QString kKeyName = QStringLiteral("Installation/SM4Key");
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

bool EnsureFolder(const QString& file, QString& error) {
    const QString folder = QFileInfo(file).absolutePath();
    if (QDir(folder).exists())
        return true;
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("无法创建设置文件夹%1").arg(folder);
        return false;
    }
    // Only a folder created here gets these rights; an existing one returned above unchanged. The
    // owner needs the execute right to enter the folder.
    QFile::setPermissions(folder, kOwnerOnly | QFile::ExeOwner);
    return true;
}

// Creates the file empty with owner-only rights before the key goes into it.
bool EnsurePrivateFile(const QString& file, QString& error) {
    if (!EnsureFolder(file, error))
        return false;
    QFile settings(file);
    // Opened only when it does not exist: WriteOnly would empty an existing file and lose its key
    // and other settings.
    if (!settings.exists() && !settings.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("无法创建设置文件%1：%2").arg(file, settings.errorString());
        return false;
    }
    settings.close();
    if (!QFile::setPermissions(file, kOwnerOnly)) {
        error = QStringLiteral("无法设置设置文件%1的访问权限").arg(file);
        return false;
    }
    return true;
}

} // namespace

QString DefaultSettingsFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("tahost.ini"));
}

bool IsInstallationKey(const QString& key) {
    if (key.size() != 16)
        return false;
    // isLetterOrNumber alone also accepts letters of other scripts. The ASCII limit makes 16
    // characters exactly 16 bytes, the size of an SM4 key.
    for (const QChar c : key)
        if (c.unicode() > 0x7F || !c.isLetterOrNumber())
            return false;
    return true;
}

std::optional<QString> StoredInstallationKey(const QString& settingsFile, QString& error) {
    // Cleared so that text left by an earlier call cannot turn "no key yet" into an error.
    error.clear();
    if (!QFileInfo::exists(settingsFile))
        return std::nullopt;
    const QSettings settings(settingsFile, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        error = QStringLiteral("设置文件%1无法读取").arg(settingsFile);
        return std::nullopt;
    }
    const QVariant stored = settings.value(kKeyName);
    if (!stored.isValid())
        return std::nullopt;
    const QString key = stored.toString();
    if (IsInstallationKey(key))
        return key;
    error = QStringLiteral("设置文件%1中的安装密钥无效（应为16位字母或数字）").arg(settingsFile);
    return std::nullopt;
}

bool SaveInstallationKey(const QString& settingsFile, const QString& key, QString& error) {
    if (!EnsurePrivateFile(settingsFile, error))
        return false;
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.setValue(kKeyName, key);
    settings.sync();
    // setValue only changes memory, so a failed write shows up in the status after sync. The
    // rights are set again because writing may have replaced the file.
    if (settings.status() != QSettings::NoError ||
        !QFile::setPermissions(settingsFile, kOwnerOnly)) {
        error = QStringLiteral("安装密钥无法保存到设置文件%1").arg(settingsFile);
        return false;
    }
    return true;
}

std::optional<QString> LoadInstallationKey(const QString& settingsFile, QString& error) {
    if (!EnsurePrivateFile(settingsFile, error))
        return std::nullopt;
    if (std::optional<QString> stored = StoredInstallationKey(settingsFile, error))
        return stored;
    // An invalid or unreadable key ends here; going on would overwrite it with a new one.
    if (!error.isEmpty())
        return std::nullopt;
    QString key;
    try {
        key = NewInstallationKey();
    } catch (const StoreError& failure) {
        error = failure.text();
        return std::nullopt;
    }
    if (!SaveInstallationKey(settingsFile, key, error))
        return std::nullopt;
    return key;
}
