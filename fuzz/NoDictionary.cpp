// The column layout target reaches the host's dictionaries only through SetColumnDictionary,
// which it never calls; the host's library is not part of the fuzz build.
#include "host/Dictionary.h"

int FillDictionary(const QString&, QStringList*, QStringList*) {
    return 0;
}

int FillDictionary(const QString&, QStringList*, QStringList*, bool) {
    return 0;
}
