/*
 * Reads the command line, sets up the Qt application with its names, icon, font and locale, and
 * hands control to RunTahost, whose result is the exit code.
 */
#include "hostapp/app/HostLocale.h"
#include "hostapp/app/HostStartup.h"

#include <QApplication>
#include <QIcon>

namespace {

QIcon TahostIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/riviru-tahost-%1.png").arg(size));
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    int exitCode = 0;
    // Done before QApplication exists, so a run that ends here needs no display.
    const std::optional<HostOptions> options = ReadCommandLine(arguments, exitCode);
    if (!options)
        return exitCode;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RIviru"));
    QCoreApplication::setApplicationName(QStringLiteral("tahost"));
    QGuiApplication::setDesktopFileName(QStringLiteral("riviru-tahost"));
    QApplication::setWindowIcon(TahostIcon());
    // applicationDirPath() needs the application object, so this cannot move above its creation.
    LoadFontAlias(FontAliasCandidates(QCoreApplication::applicationDirPath()));
    UseChineseLocale();
    return RunTahost(*options);
}
