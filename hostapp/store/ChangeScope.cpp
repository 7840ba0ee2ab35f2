/*
 * Turns the row versions of one record change into the scopes it touched, and turns a scope into a
 * "|"-joined text and back. Both versions feed one list through AddScopesOf, and a shared flag
 * widens the answer to the whole type when a row cannot be read.
 */
#include "hostapp/store/ChangeScope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

bool IsDate(const QString& text) {
    if (text.size() != 8)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void AddScopesOf(const QString& rowsJson, const ChangeScope& type, QList<ChangeScope>& scopes,
                 bool& unreadable) {
    // No text means no version on that side, which is not an error.
    if (rowsJson.isEmpty())
        return;
    const QJsonDocument rows = QJsonDocument::fromJson(rowsJson.toUtf8());
    if (!rows.isArray()) {
        unreadable = true;
        return;
    }
    for (const QJsonValueConstRef row : rows.array()) {
        const QJsonObject version = row.toObject();
        ChangeScope scope = type;
        scope.book = version.value(QLatin1String("l_ztbh")).toInt();
        scope.date = version.value(QLatin1String("d_qrrq")).toString();
        // A missing key or a row that is not an object ends here too, as book 0 and an empty date.
        if (scope.book <= 0 || !IsDate(scope.date)) {
            unreadable = true;
            continue;
        }
        if (!scopes.contains(scope))
            scopes.append(scope);
    }
}

} // namespace

QList<ChangeScope> ScopesOfRecordChange(const QString& family, int lb, const QString& before,
                                        const QString& after) {
    const ChangeScope type{family, lb, 0, QString()};
    QList<ChangeScope> scopes;
    bool unreadable = false;
    AddScopesOf(before, type, scopes, unreadable);
    AddScopesOf(after, type, scopes, unreadable);
    // One unreadable row outweighs the readable ones. A record moved from 20250102 to 20250103 in
    // one book gives two scopes; an unmoved one gives one.
    if (unreadable || scopes.isEmpty())
        return {type};
    return scopes;
}

std::string ScopeTopic(const ChangeScope& scope) {
    return QStringList{scope.family, QString::number(scope.lb), QString::number(scope.book),
                       scope.date}
        .join(u'|')
        .toStdString();
}

std::optional<ChangeScope> ParseScopeTopic(const std::string& topic) {
    // Empty parts are kept, so "X|22|0|" still splits into four and stands for any book and date.
    const QStringList parts = QString::fromStdString(topic).split(u'|');
    if (parts.size() != 4)
        return std::nullopt;
    ChangeScope scope;
    bool lbOk = false;
    bool bookOk = false;
    scope.family = parts[0];
    scope.lb = parts[1].toInt(&lbOk);
    scope.book = parts[2].toInt(&bookOk);
    scope.date = parts[3];
    if (!lbOk || !bookOk || scope.lb < 0 || scope.book < 0 ||
        (!scope.date.isEmpty() && !IsDate(scope.date)))
        return std::nullopt;
    return scope;
}
