#include "hostapp/app/HostLocale.h"
#include "hostapp/app/FileDialogDates.h"
#include "hostapp/app/QtTextGaps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

namespace {
constexpr const char* aliasFile = "61-riviru-simsun.conf";

// A configuration of its own: the alias first, then the system's files. Read in that order,
// the system's rules for a zh-cn pattern (its preferred Simplified Chinese faces for sans,
// serif and monospace) see the language the alias sets; added after them, as an application
// file normally is, the language would come too late and Han text would fall back to the
// first CJK face in the font list, which is the Japanese one.
bool UseAliasFirst(const QByteArray& alias) {
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    const bool built =
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(alias.constData()), FcTrue) &&
        FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config) &&
        FcConfigSetCurrent(config);
    if (!built)
        FcConfigDestroy(config);
    // Once current, fontconfig owns it (and frees it should another replace it).
    return built;
}
} // namespace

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
        return UseAliasFirst(QFile::encodeName(QFileInfo(candidate).absoluteFilePath()))
                   ? candidate
                   : QString();
    }
    return {};
}

bool UseChineseLocale() {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    QLocale::setDefault(chinese);
    static FileDialogDates dates;
    QCoreApplication::instance()->installEventFilter(&dates);
    // Lives as long as the application; Qt keeps only a pointer.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator))
        return false;
    // After Qt's, so that it is asked first.
    static QtTextGaps gaps;
    return QCoreApplication::installTranslator(&gaps);
}
