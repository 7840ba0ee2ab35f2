#include "host/SysParam.h"

#include "host/Base64.h"
#include "host/SM4.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/XmlToRecordSet.h"

#include <QHash>
#include <QStringDecoder>

#include <optional>

namespace {

const QString ParamService = QStringLiteral("Get_Account_SysParam");
const QString EncryptedListService = QStringLiteral("Get_SysParam_Encrypt");
const QString ParamCaption = QStringLiteral("获取参数");
// Read as stored, and reading it must not even fetch the list of encrypted parameters.
const QString NeverDecrypted = QStringLiteral("QYGMSF");

enum Method { UserKey = 1, InstallationKey = 2 };

// Case-folded parameter name -> encryption method as the host sent it. Absent until first
// needed; a failed load leaves it empty for good.
std::optional<QHash<QString, QString>> encryptedParams;

QString EscapeAttribute(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString ParamRequest(int book, const QString& name, const QString& defaultValue) {
    return QStringLiteral(R"(<Param FundID="%1" Param="%2" Default="%3" Desc=""/>)")
        .arg(QString::number(book), EscapeAttribute(name.toUpper()), EscapeAttribute(defaultValue));
}

QHash<QString, QString> LoadEncryptedParams() {
    QHash<QString, QString> list;
    QByteArray answer;
    QString error;
    if (BussinessMethod(EncryptedListService, QString(), answer, error) < 0) {
        qnMsgBox(error, QString(), MsgBox::OK);
        return list;
    }
    DataSetPtr data;
    if (!XmlToRecordSet(answer, data, &error)) {
        qnMsgBox(error, QString(), MsgBox::OK);
        return list;
    }
    if (data->PhysicalRowCount() == 0)
        return list;
    const int nameField = data->FieldIndex(QStringLiteral("VC_CSDM"));
    const int methodField = data->FieldIndex(QStringLiteral("L_JMFS"));
    if (nameField < 0 || methodField < 0) {
        qnMsgBox(QStringLiteral("加密参数列表缺少 VC_CSDM 或 L_JMFS 列"), QString(), MsgBox::OK);
        return list;
    }
    // The first entry of a name is the one that counts.
    for (int row = 0; row < data->PhysicalRowCount(); ++row) {
        const QString key = data->TextValue(row, nameField).toCaseFolded();
        if (!list.contains(key))
            list.insert(key, data->TextValue(row, methodField));
    }
    return list;
}

const QHash<QString, QString>& EncryptedParams() {
    if (!encryptedParams)
        encryptedParams = LoadEncryptedParams();
    return *encryptedParams;
}

// The key text of a method, or nothing for values stored plain.
std::optional<QString> KeyTextOf(int method) {
    switch (method) {
    case UserKey:
        return QString::number(CurrentUserID());
    case InstallationKey:
        return Host().InstallationKey();
    default:
        return std::nullopt;
    }
}

SM4::Key KeyOf(const QString& keyText) {
    const QByteArray bytes = keyText.toUtf8().left(SM4::BlockSize);
    SM4::Key key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// The first row's first column as text into `cell`, left alone when the answer has no cell;
// false when the answer does not read (reported under the parameter caption).
bool ReadFirstCell(const QByteArray& answer, QString& cell) {
    DataSetPtr data;
    QString error;
    if (!XmlToRecordSet(answer, data, &error)) {
        qnMsgBox(error, ParamCaption, MsgBox::IconWarning);
        return false;
    }
    if (data->PhysicalRowCount() > 0 && data->FieldCount() > 0)
        cell = data->TextValue(0, 0);
    return true;
}

} // namespace

bool DecryptSysParamValue(const QString& value, const QString& keyText, QString& plain) {
    std::optional<QByteArray> bytes = Base64Decode(value);
    if (!bytes || bytes->isEmpty())
        return false;
    bytes->append((SM4::BlockSize - bytes->size() % SM4::BlockSize) % SM4::BlockSize, '\0');
    if (!SM4(KeyOf(keyText)).DecryptECB(*bytes))
        return false;
    const qsizetype end = bytes->indexOf('\0');
    if (end >= 0)
        bytes->truncate(end);
    // The host stores texts as UTF-8; bytes that are not UTF-8 come from a wrong key.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(*bytes);
    if (utf8.hasError())
        return false;
    plain = decoded;
    return true;
}

QString GetSysParam(int book, const QString& name, const QString& defaultValue) {
    return ReadSysParam(book, name, defaultValue).value_or(defaultValue);
}

std::optional<QString> ReadSysParam(int book, const QString& name, const QString& defaultValue,
                                    const QString& silentFailureText) {
    QByteArray answer;
    QString error;
    if (BussinessMethod(ParamService, ParamRequest(book, name, defaultValue), answer, error) < 0) {
        const QString shown = error.isEmpty() ? silentFailureText : error;
        if (!shown.isEmpty())
            qnMsgBox(shown, ParamCaption, MsgBox::IconWarning);
        return std::nullopt;
    }
    QString result = defaultValue;
    if (!ReadFirstCell(answer, result))
        return std::nullopt;
    if (name == NeverDecrypted)
        return result;
    const QHash<QString, QString>& encrypted = EncryptedParams();
    const auto entry = encrypted.constFind(name.toCaseFolded());
    if (entry == encrypted.cend())
        return result;
    if (const std::optional<QString> keyText = KeyTextOf(entry->toInt()))
        DecryptSysParamValue(result, *keyText, result);
    return result;
}

void ResetEncryptedParamList() {
    encryptedParams.reset();
}
