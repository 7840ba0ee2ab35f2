/*
 * Decides where the module library and the module's settings belong. A library beside the
 * executable marks a build or portable folder; otherwise the configured module folder and the
 * user's configuration folder are used.
 */
#include "hostapp/app/InstallLayout.h"

#include "platform/hostlib/LibLoader.h"

#include <QDir>
#include <QFileInfo>

QString ModuleFolder(const QString& executableFolder) {
    const QDir folder(executableFolder);
    if (QFileInfo(folder.filePath(PlatformLibraryName(QStringLiteral("RIviru.dll")))).isFile())
        return folder.absolutePath();
    return QDir::cleanPath(folder.absoluteFilePath(QStringLiteral(RIVIRU_MODULE_DIR)));
}

QString ModuleSettingsPath(const QString& executablePath, const QString& configFolder) {
    const QFileInfo executable(executablePath);
    const QString folder = executable.absolutePath();
    // ModuleFolder gives back the same folder only when the library was found in it.
    if (ModuleFolder(folder) == folder && QFileInfo(folder).isWritable())
        return executable.absoluteFilePath();
    return QDir(configFolder).filePath(executable.fileName());
}
