#include "business/import/ImportLookups.h"

#include "business/common/RequestDocuments.h"
#include "business/common/ServiceCall.h"
#include "business/common/ServiceNames.h"
#include "host/Dictionary.h"

namespace {
QList<CodeName> Column(const DataSetPtr& records, const char* code, const char* name) {
    QList<CodeName> entries;
    if (!records)
        return entries;
    const int codeField = records->FieldIndex(QLatin1String(code));
    const int nameField = name ? records->FieldIndex(QLatin1String(name)) : -1;
    if (codeField < 0)
        return entries;
    for (int position = 0; position < records->RecordCount(); ++position) {
        const int row = records->RowAt(position);
        entries.append({records->TextValue(row, codeField),
                        nameField < 0 ? QString() : records->TextValue(row, nameField)});
    }
    return entries;
}
} // namespace

const QList<CodeName>& ImportLookups::Books() {
    if (!books)
        books = Host().Dictionary(QStringLiteral("用户账套"));
    return *books;
}

const QList<CodeName>& ImportLookups::Beneficiaries() {
    if (!beneficiaries)
        beneficiaries = Host().Counterparties(1);
    return *beneficiaries;
}

const QList<CodeName>& ImportLookups::Institutions() {
    if (!institutions) {
        QStringList codes;
        QStringList names;
        FillDictionary(QStringLiteral("销售商编码"), &codes, &names, false);
        institutions.emplace();
        for (int i = 0; i < codes.size() && i < names.size(); ++i)
            institutions->append({codes[i], names[i]});
    }
    return *institutions;
}

const QList<CodeName>& ImportLookups::Funds(const QString& book) {
    auto found = funds.find(book);
    if (found == funds.end()) {
        const DataSetPtr records = CallForRecords(kFundCodesService, BookRequest(book),
                                                  FailureReportFor(FailureSite::FundCodes));
        found = funds.insert(book, Column(records, "jjdm", nullptr));
    }
    return *found;
}

const QList<CodeName>& ImportLookups::TrustGroups(const QString& book) {
    auto found = trustGroups.find(book);
    if (found == trustGroups.end()) {
        const DataSetPtr records = CallForRecords(kTrustGroupsService, BookRequest(book),
                                                  FailureReportFor(FailureSite::TrustGroups));
        found = trustGroups.insert(book, Column(records, "l_id", "vc_name"));
    }
    return *found;
}

ResolvedEntry ResolveEntry(const QList<CodeName>& entries, const QString& text) {
    for (const CodeName& entry : entries)
        if (entry.code == text)
            return {entry, QString()};
    const CodeName* named = nullptr;
    for (const CodeName& entry : entries) {
        if (entry.name.isEmpty() || entry.name != text)
            continue;
        if (named)
            return {{}, QStringLiteral("有多个名称为“%1”的项，请填写代码").arg(text)};
        named = &entry;
    }
    if (!named)
        return {{}, QStringLiteral("没有代码或名称为“%1”的项").arg(text)};
    return {*named, QString()};
}
