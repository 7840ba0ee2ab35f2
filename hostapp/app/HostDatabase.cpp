#include "hostapp/app/HostDatabase.h"

#include "hostapp/store/DemoData.h"
#include "hostapp/store/SqlDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

StoreOptions OptionsOf(const QString& path, const QString& key) {
    StoreOptions options;
    options.path = path;
    options.installationKey = key;
    return options;
}

void RemoveDatabaseFiles(const QString& path) {
    // SQLite may keep companion files beside the database. A leftover one must not be paired with
    // a new file of the same name, so they go together; a missing file is no problem, as the
    // result of remove is ignored.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// Builds the demo database beside its final place and moves it there only when complete,
// so a failed first start leaves no half-filled demo behind.
bool CreateDemoDatabase(const QString& path, const QString& key, QString& error) {
    const QString folder = QFileInfo(path).absolutePath();
    const bool created = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("无法创建数据文件夹%1").arg(folder);
        return false;
    }
    // Its databases hold password hashes and every book: for the owner's eyes only.
    if (created)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString partial = path + QStringLiteral(".part");
    RemoveDatabaseFiles(partial);
    try {
        Store store(OptionsOf(partial, key));
        FillDemoData(store);
    } catch (const StoreError& failure) {
        RemoveDatabaseFiles(partial);
        error = QStringLiteral("无法创建演示数据库%1：%2").arg(path, failure.text());
        return false;
    }
    if (!QFile::rename(partial, path)) {
        RemoveDatabaseFiles(partial);
        error = QStringLiteral("无法创建演示数据库%1").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString DefaultDemoDatabase() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("demo.sqlite"));
}

std::optional<OpenedStore> OpenHostDatabase(const QString& path, bool fillDemo,
                                            const QString& installationKey, QString& error,
                                            const QString& serverPassword, bool create) {
    const bool useDefault = path.isEmpty();
    const QString file = useDefault ? DefaultDemoDatabase() : path;
    if (!useDefault && !create && !fillDemo && !IsServerLocation(file) &&
        !file.startsWith(QLatin1String("file:")) && !QFileInfo::exists(file)) {
        error = QStringLiteral("数据库文件%1不存在（新建空数据库请加 --create，新建演示数据库请加 "
                               "--demo-data）")
                    .arg(file);
        return std::nullopt;
    }
    if (useDefault && !QFileInfo::exists(file) && !CreateDemoDatabase(file, installationKey, error))
        return std::nullopt;
    OpenedStore opened;
    opened.demo = useDefault || fillDemo;
    try {
        StoreOptions options = OptionsOf(file, installationKey);
        options.password = serverPassword;
        opened.store = std::make_unique<Store>(options);
        if (opened.store->Users().isEmpty()) {
            if (!fillDemo) {
                error =
                    QStringLiteral("数据库%1中没有用户，无法登录（用 --demo-data 填入演示数据）")
                        .arg(file);
                return std::nullopt;
            }
            FillDemoData(*opened.store);
        }
        opened.store->VerifyInstallationKey();
    } catch (const StoreError& failure) {
        error = failure.text();
        return std::nullopt;
    }
    return opened;
}
