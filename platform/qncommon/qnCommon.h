#pragma once

#include <QStringList>
#include <QtGlobal>

// The host's common library: its dictionaries and the database server's date, reached by
// the module through GetLibProcAddress("qnCommon.dll", ...) under these names.

#if defined(qnCommon_EXPORTS)
#define QNCOMMON_EXPORT Q_DECL_EXPORT
#else
#define QNCOMMON_EXPORT Q_DECL_IMPORT
#endif

extern "C" {
// Fills the two lists (either may be null) with the codes and names of the named dictionary,
// replacing what they held; entry i of one belongs to entry i of the other. Answers the
// number of entries. An empty or unknown dictionary, a null name or no installed host
// answers 0 and leaves the lists as they were.
QNCOMMON_EXPORT int FillDictionaryToItems(const char* name /* UTF-8 */, QStringList* codes,
                                          QStringList* names);
// The database server's date and time as an OLE day number.
QNCOMMON_EXPORT double GetDatabaseDate();
}

using FillDictionaryToItemsFunc = int (*)(const char*, QStringList*, QStringList*);
using GetDatabaseDateFunc = double (*)();
