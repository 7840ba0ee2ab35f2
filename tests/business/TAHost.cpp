/*
 * Answers service calls from values a test keeps in memory. CallService offers a request to the
 * handlers first, then to SetUpAnswer, and last to ScriptedHost; the first two paths record the
 * call themselves. SetUpAnswer reads the request through AttributesOf and Value and builds its
 * reply with Rows as UTF-8 text. The maps are read at the time of the call, so a test can change
 * them between two calls.
 */
#include "tests/business/TAHost.h"

#include "tests/support/Recordset.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

Attributes AttributesOf(const QString& xml) {
    QXmlStreamReader reader(xml);
    // Ends at the root element or at the end of the text; atEnd is also true after a parse error,
    // so empty or broken text gives an empty list.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    Attributes attributes;
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        attributes.append({attribute.name().toString(), attribute.value().toString()});
    return attributes;
}

QString ParamsText(const Attributes& attributes) {
    QString text = "<Params";
    for (const auto& [name, value] : attributes)
        text += QString(" %1=\"%2\"").arg(name, value);
    return text + "/>";
}

QString Rows(const QList<QPair<QString, QString>>& columns, const QList<QVariantList>& rows) {
    QList<Recordset::Column> declared;
    for (const auto& [name, type] : columns)
        declared.append({name, type});
    Recordset recordset(declared);
    for (const QVariantList& row : rows)
        recordset.Row(row);
    return recordset.Xml();
}

namespace {
QString Value(const Attributes& attributes, const QString& name) {
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return QString();
}
} // namespace

namespace {
const QList<CodeName> kInstitutions{{"X01", "直销"}, {"X02", "代销银行"}};
} // namespace

QString InstitutionName(const QString& code) {
    for (const CodeName& institution : kInstitutions)
        if (institution.code == code)
            return institution.name;
    return code;
}

// Text that is no number becomes 0, not Null, because toInt returns 0 on failure.
QVariant IntOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text.toInt());
}

TAHost::TAHost() {
    installFolder = QCoreApplication::applicationDirPath(); // libqnCommon is built there
    dictionaries["用户账套"] = {{"1", "账套一"}, {"2", "账套二"}, {"3", "账套三"}};
    dictionaries["销售商编码"] = kInstitutions;
    counterparties[1] = {{"C01", "受益人甲"}, {"C02", "受益人乙"}};
    for (int book : {1, 2, 3})
        bookGrants[book] = 15;
}

void TAHost::SetParam(int book, const QString& name, const QString& value) {
    params[{book, name}] = value;
}

// Returns nullopt for a request it does not serve, so that CallService passes it on. A missing or
// non-numeric book attribute counts as book 0.
std::optional<HostServices::ServiceAnswer> TAHost::SetUpAnswer(const QString& service,
                                                               const Attributes& request) {
    const int book = Value(request, service == "Get_Account_SysParam" ? "FundID" : "ztbh").toInt();
    if (service == "Get_Account_SysParam") {
        // A parameter set to an empty text is returned empty; the request's default stands in only
        // when the pair of book and name is absent.
        const QString value =
            params.value({book, Value(request, "Param")}, Value(request, "Default"));
        return ServiceAnswer{0, Rows({{"VC_VALUE", "string"}}, {{value}}).toUtf8(), QString()};
    }
    // A known book with no funds gets an answer without rows, while an unknown book goes on to
    // ScriptedHost, where a test can script a failure. The check also keeps operator[] from adding
    // the book to the map.
    if (service == "RIViru_GetJJDM" && funds.contains(book)) {
        QList<QVariantList> rows;
        for (const QString& code : funds[book])
            rows.append({code});
        return ServiceAnswer{0, Rows({{"jjdm", "string"}}, rows).toUtf8(), QString()};
    }
    if (service == "RIViru_GetXtfz" && trustGroups.contains(book)) {
        QList<QVariantList> rows;
        for (const CodeName& group : trustGroups[book])
            rows.append({group.code.toInt(), group.name});
        return ServiceAnswer{0, Rows({{"l_id", "int"}, {"vc_name", "string"}}, rows).toUtf8(),
                             QString()};
    }
    if (service == "Get_Fund_DateOffset" && offsetDate.isValid())
        return ServiceAnswer{0, Rows({{"D_DATE", "dateTime"}}, {{offsetDate}}).toUtf8(), QString()};
    return std::nullopt;
}

HostServices::ServiceAnswer TAHost::CallService(const QString& service, const QString& request) {
    if (const auto handler = handlers.constFind(service); handler != handlers.cend()) {
        // Recorded before the handler runs, so a handler that looks at calls finds its own request
        // there.
        calls.append(Call{service, request});
        return (*handler)(request);
    }
    if (const auto answer = SetUpAnswer(service, AttributesOf(request))) {
        calls.append(Call{service, request});
        return *answer;
    }
    return ScriptedHost::CallService(service, request);
}
