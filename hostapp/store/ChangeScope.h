#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string>

// What a committed change of records touched, as far as a list can show it: the family of the
// records (FamilyDecl::name), their type code, account book and confirmation date (YYYYMMDD).
// An empty family or date and a zero type or book stand for any: a desk that cannot tell
// refreshes rather than miss a change.
struct ChangeScope {
    QString family;
    int lb = 0;
    int book = 0;
    QString date;

    bool operator==(const ChangeScope&) const = default;
};

// The scopes of one record's change, from its audit row's versions before and after (JSON
// arrays of the record's rows): one for each book and date a version was or is in. Text
// that is not such an array gives the scope of the whole type.
QList<ChangeScope> ScopesOfRecordChange(const QString& family, int lb, const QString& before,
                                        const QString& after);

// The scope as other desks are told it, and back: nothing for a text ScopeTopic did not make.
std::string ScopeTopic(const ChangeScope& scope);
std::optional<ChangeScope> ParseScopeTopic(const std::string& topic);
