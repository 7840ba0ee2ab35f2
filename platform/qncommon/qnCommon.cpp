#include "platform/qncommon/qnCommon.h"

#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/ValueText.h"

#include <QDateTime>

namespace {

int FillFromHost(const char* name, QStringList* codes, QStringList* names) {
    if (!name || !HasHostServices())
        return 0;
    const QList<CodeName> entries = Host().Dictionary(QString::fromUtf8(name));
    if (entries.isEmpty())
        return 0;
    if (codes)
        codes->clear();
    if (names)
        names->clear();
    for (const CodeName& entry : entries) {
        if (codes)
            codes->append(entry.code);
        if (names)
            names->append(entry.name);
    }
    return int(entries.size());
}

} // namespace

// Both are called through C function pointers by code that cannot take an exception: a
// failure answers no entries, or the local clock.
int FillDictionaryToItems(const char* name, QStringList* codes, QStringList* names) {
    try {
        return FillFromHost(name, codes, names);
    } catch (...) {
        return 0;
    }
}

double GetDatabaseDate() {
    try {
        if (HasHostServices())
            return Host().DatabaseDate();
    } catch (...) {
    }
    return DateTimeToOle(QDateTime::currentDateTime());
}
