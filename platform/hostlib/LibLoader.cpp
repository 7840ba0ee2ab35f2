/*
 * Finds functions in the shared libraries of the host's install folder. A request passes from the
 * name mapping through the path check to the table of loaded libraries, and ends with null at the
 * first step that fails.
 */
#include "platform/hostlib/LibLoader.h"

#include "platform/hostlib/HostServices.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <memory>
#include <optional>

namespace {

// Loaded libraries by full path; they stay loaded for the life of the process.
QHash<QString, std::shared_ptr<QLibrary>>& LoadedLibraries() {
    static QHash<QString, std::shared_ptr<QLibrary>> libraries;
    return libraries;
}

bool IsBareFileName(const QString& name) {
    // The colon rules out drive prefixes such as "C:x.dll", the two dots a climb to the parent
    // folder, and the null character a name that system calls would cut short.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(u':') && !name.contains(QStringLiteral("..")) && !name.contains(QChar());
}

// The library's full path in the install folder, or nothing when it cannot be there.
std::optional<QString> LibraryPath(const QString& library) {
    const QString fileName = PlatformLibraryName(library);
    const QString folder = Host().InstallFolder();
    // A relative folder would depend on the process's current directory, so it counts as no
    // library.
    if (!IsBareFileName(fileName) || !QDir::isAbsolutePath(folder))
        return std::nullopt;
    const QFileInfo file(QDir(folder).filePath(fileName));
    if (!file.isFile())
        return std::nullopt;
    return file.absoluteFilePath();
}

QLibrary* LoadLibrary(const QString& path) {
    auto& libraries = LoadedLibraries();
    auto found = libraries.constFind(path);
    if (found != libraries.cend())
        return found->get();
    auto library = std::make_shared<QLibrary>(path);
    // A library that fails to load is not remembered, so a later call tries again.
    if (!library->load())
        return nullptr;
    libraries.insert(path, library);
    return library.get();
}

} // namespace

QString PlatformLibraryName(const QString& library) {
    const QString windowsSuffix = QStringLiteral(".dll");
    if (!library.endsWith(windowsSuffix, Qt::CaseInsensitive))
        return library;
#if defined(Q_OS_WIN)
    return library;
#else
    // The suffix is cut by its length, so "X.DLL" loses it too and becomes "libX.so" on Linux.
    const QString base = library.chopped(windowsSuffix.size());
#if defined(Q_OS_MACOS)
    return QStringLiteral("lib") + base + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + base + QStringLiteral(".so");
#endif
#endif
}

QFunctionPointer GetLibProcAddress(const QString& library, const char* function) {
    if (!function || !*function)
        return nullptr;
    const std::optional<QString> path = LibraryPath(library);
    if (!path)
        return nullptr;
    QLibrary* loaded = LoadLibrary(*path);
    return loaded ? loaded->resolve(function) : nullptr;
}
