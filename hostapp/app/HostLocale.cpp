#include "hostapp/app/HostLocale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

namespace {
constexpr const char* aliasFile = "61-riviru-simsun.conf";
}

QStringList FontAliasCandidates(const QString& executableFolder) {
    const QDir folder(executableFolder);
    return {
        folder.filePath(QStringLiteral("fonts/%1").arg(QLatin1String(aliasFile))),
        folder.filePath(QStringLiteral("../share/riviru/fonts/%1").arg(QLatin1String(aliasFile)))};
}

QString LoadFontAlias(const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate))
            continue;
        const QByteArray path = QFile::encodeName(QFileInfo(candidate).absoluteFilePath());
        if (!FcInit())
            return {};
        const auto* name = reinterpret_cast<const FcChar8*>(path.constData());
        return FcConfigParseAndLoad(FcConfigGetCurrent(), name, FcTrue) ? candidate : QString();
    }
    return {};
}

bool UseChineseLocale() {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    QLocale::setDefault(chinese);
    // Lives as long as the application; Qt keeps only a pointer.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
