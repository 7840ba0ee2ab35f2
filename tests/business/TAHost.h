#pragma once

#include "tests/support/ScriptedHost.h"

#include <QDate>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// The root attributes of a request document, in document order.
using Attributes = QList<QPair<QString, QString>>;
Attributes AttributesOf(const QString& xml);
// The text of a "<Params/>" document with these attributes, as the module writes it.
QString ParamsText(const Attributes& attributes);

// A scripted host that also answers what a dialog's book set-up asks: system parameters per
// book (the request's default when none is set), the fund codes and trust groups of the
// books it knows, and the business-date offset. Everything else, and books it does not
// know, it answers as ScriptedHost does.
class TAHost : public ScriptedHost {
public:
    TAHost();

    void SetParam(int book, const QString& name, const QString& value);
    QMap<int, QStringList> funds;           // book -> jjdm
    QMap<int, QList<CodeName>> trustGroups; // book -> l_id, vc_name
    QDate offsetDate = QDate(2024, 3, 4);   // D_DATE of the offset; invalid: no row

    // Services answered by a function of the request; recorded like every call.
    using Handler = std::function<ServiceAnswer(const QString& params)>;
    QMap<QString, Handler> handlers;

    ServiceAnswer CallService(const QString& service, const QString& params) override;

private:
    std::optional<ServiceAnswer> SetUpAnswer(const QString& service, const Attributes& request);
    QMap<QPair<int, QString>, QString> params;
};

// The name the institution list shows after a code (the host's "销售商编码"); a code the
// list lacks is kept as an item showing the code alone.
QString InstitutionName(const QString& code);
// A number column's cell: Null for an empty text.
QVariant IntOrNull(const QString& text);

// A recordset answer; the columns name their types.
QString Rows(const QList<QPair<QString, QString>>& columns, const QList<QVariantList>& rows);
