#include "mainform/OthersChangeFilter.h"

#include <QStringList>

namespace {

bool Differs(int shown, int changed) {
    return shown != 0 && changed != 0 && shown != changed;
}

bool BookShown(const QString& books, int book) {
    if (book == 0 || books.trimmed().isEmpty())
        return true;
    for (const QString& part : books.split(u','))
        if (part.trimmed().toInt() == book)
            return true;
    return false;
}

} // namespace

bool ListConcerned(const ShownRecords& shown, const TAOthersChange& change) {
    if (Differs(shown.family, change.family) || Differs(shown.recordType, change.recordType))
        return false;
    if (!BookShown(shown.books, change.book))
        return false;
    // Eight-digit dates compare as their text does.
    if (!change.date.isEmpty() && !shown.begin.isEmpty() &&
        (change.date < shown.begin || change.date > shown.end))
        return false;
    return true;
}
