/*
 * Resolves the texts of a file to entries of the host's lists. ImportLookups reads a list when it
 * is first asked for and keeps it as an EntryIndex; ResolveEntry then searches that index by code,
 * by code and name together, and by name. The index holds positions into its own entry list, so
 * that list must not be changed or reordered after construction.
 */
#include "business/import/ImportLookups.h"

#include "business/common/RequestDocuments.h"
#include "business/common/ServiceCall.h"
#include "business/common/ServiceNames.h"
#include "host/Dictionary.h"

namespace {
// Makes entries from a record set. Null records or an absent code field give an empty list, while
// an absent name field, or a null name, only leaves the names empty.
QList<CodeName> Column(const DataSetPtr& records, const char* code, const char* name) {
    QList<CodeName> entries;
    if (!records)
        return entries;
    const int codeField = records->FieldIndex(QLatin1String(code));
    const int nameField = name ? records->FieldIndex(QLatin1String(name)) : -1;
    if (codeField < 0)
        return entries;
    for (int position = 0; position < records->RecordCount(); ++position) {
        // Values are read by row, not by position, so the position has to be translated first.
        const int row = records->RowAt(position);
        entries.append({records->TextValue(row, codeField),
                        nameField < 0 ? QString() : records->TextValue(row, nameField)});
    }
    return entries;
}
} // namespace

// A name keeps all its positions, so that ResolveEntry can tell when it is ambiguous: if entries 0
// and 1 are both named X, X maps to 0 and 1. Entries without a name are left out of that index.
EntryIndex::EntryIndex(QList<CodeName> list) : entries(std::move(list)) {
    for (int i = 0; i < entries.size(); ++i) {
        byCode.insert(entries[i].code, i); // the last of a repeated code, as a lookup finds it
        if (!entries[i].name.isEmpty())
            byName[entries[i].name].append(i);
    }
}

const EntryIndex& ImportLookups::Books() {
    // The optional tells a list not yet read from one read and found empty, so an empty list is
    // not fetched again.
    if (!books)
        books = EntryIndex(Host().Dictionary(QStringLiteral("用户账套")));
    return *books;
}

const EntryIndex& ImportLookups::Beneficiaries() {
    if (!beneficiaries)
        beneficiaries = EntryIndex(Host().Counterparties(1));
    return *beneficiaries;
}

const EntryIndex& ImportLookups::Institutions() {
    if (!institutions) {
        QStringList codes;
        QStringList names;
        FillDictionary(QStringLiteral("销售商编码"), &codes, &names, false);
        QList<CodeName> entries;
        // Codes and names come as parallel lists; the shorter one sets the end, so no index runs
        // past either.
        for (int i = 0; i < codes.size() && i < names.size(); ++i)
            entries.append({codes[i], names[i]});
        institutions = EntryIndex(std::move(entries));
    }
    return *institutions;
}

// The reference points into a hash that a call for another book may rearrange, so use it before
// asking for the next book.
const EntryIndex& ImportLookups::Funds(const QString& book) {
    auto found = funds.find(book);
    if (found == funds.end()) {
        const DataSetPtr records = CallForRecords(kFundCodesService, BookRequest(book),
                                                  FailureReportFor(FailureSite::FundCodes));
        // A failed call is stored as an empty index, so the service is asked and its failure
        // reported once per book, not once per row. These entries have no names, so ByName finds
        // nothing among them.
        found = funds.insert(book, EntryIndex(Column(records, "jjdm", nullptr)));
    }
    return *found;
}

const EntryIndex& ImportLookups::TrustGroups(const QString& book) {
    auto found = trustGroups.find(book);
    if (found == trustGroups.end()) {
        const DataSetPtr records = CallForRecords(kTrustGroupsService, BookRequest(book),
                                                  FailureReportFor(FailureSite::TrustGroups));
        found = trustGroups.insert(book, EntryIndex(Column(records, "l_id", "vc_name")));
    }
    return *found;
}

ResolvedEntry ResolveEntry(const EntryIndex& entries, const QString& text) {
    // Codes go first: a text that is one entry's code and another's name gives the entry with that
    // code.
    if (const int code = entries.ByCode(text); code >= 0)
        return {entries.Entries()[code], QString()};
    // "code name", as the lists and the value lists show an entry, and "code_name", as the
    // book picker and the book column show a book.
    for (const QChar separator : {u' ', u'_'})
        if (const qsizetype at = text.indexOf(separator); at > 0) {
            // The text is cut at the first separator only, so "12 Growth Fund" is code "12" and
            // name "Growth Fund". Both must fit the same entry; otherwise the whole text is still
            // tried as a name, which may itself contain spaces.
            const int code = entries.ByCode(text.left(at));
            if (code >= 0 && entries.Entries()[code].name == text.mid(at + 1).trimmed())
                return {entries.Entries()[code], QString()};
        }
    const QList<int> named = entries.ByName(text);
    // Several matches are refused rather than the first one taken, and the reason asks for the
    // code.
    if (named.size() > 1)
        return {{}, QStringLiteral("有多个名称为“%1”的项，请填写代码").arg(text)};
    if (named.isEmpty())
        return {{}, QStringLiteral("没有代码或名称为“%1”的项").arg(text)};
    return {entries.Entries()[named.first()], QString()};
}
