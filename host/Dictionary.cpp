/*
 * Gets pick lists and the database date from functions the host's common library exports, found by
 * name at each call, so a missing function leads to a fallback and not to a failed start.
 * BusinessDate joins the parts: DatabaseDate plus a step read from the file that HostSettingsFile
 * derives from the executable's path.
 */
#include "host/Dictionary.h"

#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/IniFile.h"
#include "platform/hostlib/LibLoader.h"
#include "platform/qncommon/qnCommon.h"
#include "platform/toolkit/ValueText.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QString CommonLibrary = QStringLiteral("qnCommon.dll");

bool IsAccountBookDictionary(const QString& name) {
    static const QStringList books = {QStringLiteral("用户账套"), QStringLiteral("基金账套"),
                                      QStringLiteral("管理账套")};
    return books.contains(name);
}

int FillFromLibrary(const QString& name, QStringList* codes, QStringList* names) {
    const auto fill = reinterpret_cast<FillDictionaryToItemsFunc>(
        GetLibProcAddress(CommonLibrary, "FillDictionaryToItems"));
    if (!fill)
        return 0;
    return fill(name.toUtf8().constData(), codes, names);
}

void ShowCodes(int count, const QStringList& codes, QStringList& names) {
    // The count is the library's own word, so the lists' real sizes bound the loop too: a count of
    // 3 with two names changes two.
    const qsizetype shown = std::min({qsizetype(count), codes.size(), names.size()});
    for (qsizetype i = 0; i < shown; ++i)
        names[i] = codes[i] + u'_' + names[i];
}

} // namespace

int FillDictionary(const QString& name, QStringList* codes, QStringList* names) {
    return FillDictionary(name, codes, names, IsAccountBookDictionary(name));
}

int FillDictionary(const QString& name, QStringList* codes, QStringList* names, bool showCode) {
    const int count = FillFromLibrary(name, codes, names);
    if (count > 0 && showCode && codes && names)
        ShowCodes(count, *codes, *names);
    return count;
}

double DatabaseDate() {
    const auto databaseDate =
        reinterpret_cast<GetDatabaseDateFunc>(GetLibProcAddress(CommonLibrary, "GetDatabaseDate"));
    if (databaseDate) {
        const double date = databaseDate();
        // NaN or an infinite value counts as no answer and falls through to the local clock.
        if (std::isfinite(date))
            return date;
    }
    return DateTimeToOle(QDateTime::currentDateTime());
}

QString HostSettingsFile() {
    const QString path = Host().ExecutablePath();
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return path + QStringLiteral(".ini");
    // Chopping only the suffix keeps its dot: "tahost.exe" becomes "tahost.", then "tahost.ini".
    return path.chopped(suffix.size()) + QStringLiteral("ini");
}

double BusinessDate() {
    // Stays 0 when the key is absent, because a failed read leaves the variable alone.
    int step = 0;
    ReadIniValue(HostSettingsFile(), QStringLiteral("SysInfo"), QStringLiteral("AccountDateStep"),
                 step);
    return Trunc(DatabaseDate() + step);
}
