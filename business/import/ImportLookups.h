#pragma once

#include "business/engine/TATypeDecl.h"
#include "platform/hostlib/HostServices.h"

#include <QHash>
#include <QList>
#include <QString>

// A list of entries with its codes and names indexed, so that a file of many rows looks each
// text up at once.
class EntryIndex {
public:
    EntryIndex() = default;
    explicit EntryIndex(QList<CodeName> entries);
    const QList<CodeName>& Entries() const { return entries; }
    int ByCode(const QString& code) const { return byCode.value(code, -1); }
    QList<int> ByName(const QString& name) const { return byName.value(name); }

private:
    QList<CodeName> entries;
    QHash<QString, int> byCode;
    QHash<QString, QList<int>> byName;
};

// The lists a file's texts are resolved against, each read from the host once per import
// (per book where the list depends on it): books, beneficiaries, institutions, a book's fund
// codes and trust groups. A list that cannot be read is empty; its failure was reported.
class ImportLookups {
public:
    const EntryIndex& Books();
    const EntryIndex& Beneficiaries();
    const EntryIndex& Institutions();
    const EntryIndex& Funds(const QString& book);
    const EntryIndex& TrustGroups(const QString& book);

private:
    std::optional<EntryIndex> books;
    std::optional<EntryIndex> beneficiaries;
    std::optional<EntryIndex> institutions;
    QHash<QString, EntryIndex> funds;
    QHash<QString, EntryIndex> trustGroups;
};

// The entry a text names: by its code, by "code name" as the lists show it, or by its name. Empty
// with a reason when none or, by name, several match.
struct ResolvedEntry {
    CodeName entry;
    QString reason; // empty when resolved
};
ResolvedEntry ResolveEntry(const EntryIndex& entries, const QString& text);
