/*
 * Answers requests for dictionaries and the server's date from the installed host, and copes with
 * there being none.
 */
#include "platform/qncommon/qnCommon.h"

#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/ValueText.h"

#include <QDateTime>

int FillDictionaryToItems(const char* name, QStringList* codes, QStringList* names) {
    if (!name || !HasHostServices())
        return 0;
    const QList<CodeName> entries = Host().Dictionary(QString::fromUtf8(name));
    if (entries.isEmpty())
        return 0;
    // Clearing waits until entries are known to exist, so the early returns leave both lists
    // alone.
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

double GetDatabaseDate() {
    // Without a host, this machine's clock is used.
    if (!HasHostServices())
        return DateTimeToOle(QDateTime::currentDateTime());
    return Host().DatabaseDate();
}
