#pragma once

#include "business/engine/TATypeDecl.h"
#include "platform/hostlib/HostServices.h"

#include <QHash>
#include <QList>
#include <QString>

// The lists a file's texts are resolved against, each read from the host once per import
// (per book where the list depends on it): books, beneficiaries, institutions, a book's fund
// codes and trust groups. A list that cannot be read is empty; its failure was reported.
class ImportLookups {
public:
    const QList<CodeName>& Books();
    const QList<CodeName>& Beneficiaries();
    const QList<CodeName>& Institutions();
    const QList<CodeName>& Funds(const QString& book);
    const QList<CodeName>& TrustGroups(const QString& book);

private:
    std::optional<QList<CodeName>> books;
    std::optional<QList<CodeName>> beneficiaries;
    std::optional<QList<CodeName>> institutions;
    QHash<QString, QList<CodeName>> funds;
    QHash<QString, QList<CodeName>> trustGroups;
};

// The entry a text names, by its code first and then by its name. Empty with a reason when
// none or, by name, several match.
struct ResolvedEntry {
    CodeName entry;
    QString reason; // empty when resolved
};
ResolvedEntry ResolveEntry(const QList<CodeName>& entries, const QString& text);
