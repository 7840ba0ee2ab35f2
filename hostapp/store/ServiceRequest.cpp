/*
 * Reads a service call's parameters from the attributes of a single XML root element and hands
 * them out by name as checked values. The constructor tests size, characters, structure and
 * repeated names, then copies the attributes, so the parsed document need not be kept. The typed
 * getters fetch the text through Raw and apply their own format and range checks. A failed check
 * throws a BadRequest ServiceError instead of returning a default, so a caller asks Has first for
 * a parameter that may be absent.
 */
#include "hostapp/store/ServiceRequest.h"

#include "hostapp/store/ServiceError.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace {

// Counted over the pieces as sent, before repeated ids are merged.
constexpr int kMaxIds = 1000;

[[noreturn]] void Bad(const QString& text) {
    Refuse(ServiceStatus::BadRequest, text);
}

// XML's characters: tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and
// the supplementary planes as surrogate pairs.
bool IsXmlText(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r')
                return false;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            // Steps over the low half just checked; otherwise the next round would take it for a
            // lone surrogate and refuse a valid pair.
            ++i;
        } else if (QChar::isLowSurrogate(c) || c == 0xfffe || c == 0xffff) {
            return false;
        }
    }
    return true;
}

// An attribute's value as decoded, refused when a character reference named a character
// XML does not allow.
QString DecodedValue(const char* utf8, const QString& name) {
    // The check on the raw request cannot catch this case: "&#1;" is made of ordinary characters
    // and becomes U+0001 only once the parser resolves it. Stateless makes an incomplete sequence
    // at the end count as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString value = decoder(QByteArrayView(utf8));
    if (decoder.hasError() || !IsXmlText(value))
        Bad(QStringLiteral("请求中参数『%1』含有XML不允许的字符").arg(name));
    return value;
}

// Stricter than IsXmlText: tab and line breaks count here too, as does U+007F.
bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// Eighteen digits always fit a qint64, whose largest value has nineteen, so the conversion cannot
// overflow. Leading zeros count towards the eighteen.
std::optional<qint64> ParseInteger(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The pattern admits "5.", ".5" and "1e3" but no words such as "nan". A three-digit exponent can
// still exceed a double, as in "1e999", so the result is tested as well.
std::optional<double> ParseNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        "^[+-]?([0-9]{1,40}(\\.[0-9]{0,40})?|\\.[0-9]{1,40})([eE][+-]?[0-9]{1,3})?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The pattern fixes the shape and QDate the calendar: 20230230 has eight digits but is no date.
bool IsDateText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{8}$"));
    return pattern.match(text).hasMatch() &&
           QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace

// Keeps echoed input short in error texts: 41 characters become the first 40 and an ellipsis.
QString Shown(const QString& value) {
    constexpr int kMax = 40;
    return value.size() <= kMax ? value : value.left(kMax) + QStringLiteral("…");
}

ServiceRequest::ServiceRequest(const QString& xml, const char* root) {
    // Tested first, so an oversized request is refused before it is scanned, converted or parsed.
    if (xml.size() > kMaxChars)
        Bad(QStringLiteral("请求过大（%1个字符，最多%2个），已拒绝")
                .arg(xml.size())
                .arg(kMaxChars));
    if (!IsXmlText(xml))
        Bad(QStringLiteral("请求含有XML不允许的字符"));
    pugi::xml_document document;
    const QByteArray utf8 = xml.toUtf8();
    // The encoding is stated so that pugixml does not guess it from the first bytes.
    const pugi::xml_parse_result parsed = document.load_buffer(
        utf8.constData(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        Bad(QStringLiteral("请求不是有效的XML文档（第%1个字符附近出错）").arg(parsed.offset + 1));
    // pugixml accepts several top-level elements, so a successful parse does not yet prove there
    // is a single root.
    int elements = 0;
    for (const pugi::xml_node child : document.children())
        elements += child.type() == pugi::node_element || child.type() == pugi::node_pcdata;
    if (elements != 1)
        Bad(QStringLiteral("请求应只有一个根元素<%1>").arg(QLatin1String(root)));
    const pugi::xml_node element = document.document_element();
    if (QString::fromUtf8(element.name()) != QLatin1String(root))
        Bad(QStringLiteral("请求的根元素应为<%1>").arg(QLatin1String(root)));
    // The views point into the document's own memory, which outlives this set. pugixml does not
    // reject repeated attributes, and Find would silently use the first.
    std::unordered_set<std::string_view> names;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const QString name = QString::fromUtf8(attribute.name());
        if (!names.insert(attribute.name()).second)
            Bad(QStringLiteral("请求中参数『%1』重复").arg(Shown(name)));
        attributes.emplace_back(name, DecodedValue(attribute.value(), Shown(name)));
    }
}

// Names match with regard to case. The pointer refers to the stored value and is null when the
// attribute is absent.
const QString* ServiceRequest::Find(const char* name) const {
    for (const auto& [key, value] : attributes)
        if (key == QLatin1String(name))
            return &value;
    return nullptr;
}

bool ServiceRequest::Has(const char* name) const {
    return Find(name) != nullptr;
}

// Only absence is refused here; an attribute that is present but empty comes back as an empty text
// for the caller to judge.
QString ServiceRequest::Raw(const char* name) const {
    const QString* value = Find(name);
    if (!value)
        Bad(QStringLiteral("请求缺少参数『%1』").arg(QLatin1String(name)));
    return *value;
}

// Both bounds are allowed values.
qint64 ServiceRequest::Int(const char* name, qint64 min, qint64 max) const {
    const QString text = Raw(name);
    const std::optional<qint64> value = ParseInteger(text);
    if (!value)
        Bad(QStringLiteral("参数『%1』应为整数，收到『%2』").arg(QLatin1String(name), Shown(text)));
    if (*value < min || *value > max)
        Bad(QStringLiteral("参数『%1』超出允许范围（%2～%3），收到『%4』")
                .arg(QLatin1String(name))
                .arg(min)
                .arg(max)
                .arg(Shown(text)));
    return *value;
}

// The limit itself passes. It also keeps accepted values below 1e17, where the recordset writer
// would switch to exponent form.
double ServiceRequest::Number(const char* name) const {
    constexpr double kLimit = 1e15;
    const QString text = Raw(name);
    const std::optional<double> value = ParseNumber(text);
    if (!value)
        Bad(QStringLiteral("参数『%1』应为数值，收到『%2』").arg(QLatin1String(name), Shown(text)));
    if (std::fabs(*value) > kLimit)
        Bad(QStringLiteral("参数『%1』的数值过大，收到『%2』")
                .arg(QLatin1String(name), Shown(text)));
    return *value;
}

QString ServiceRequest::Date(const char* name) const {
    QString text = Raw(name);
    if (!IsDateText(text))
        Bad(QStringLiteral("参数『%1』应为八位数字的日期（年月日），收到『%2』")
                .arg(QLatin1String(name), Shown(text)));
    return text;
}

// The length is counted in UTF-16 units, so a supplementary character takes two.
QString ServiceRequest::Text(const char* name, int maxLength) const {
    QString text = Raw(name);
    if (text.size() > maxLength)
        Bad(QStringLiteral("参数『%1』过长（最多%2个字符）")
                .arg(QLatin1String(name))
                .arg(maxLength));
    if (HasControlCharacter(text))
        Bad(QStringLiteral("参数『%1』含有非法字符").arg(QLatin1String(name)));
    return text;
}

// Spaces around an id are ignored and repeats dropped, keeping first-seen order: "3, 5,3" gives 3
// and 5. An empty piece, as in "3,,5", refuses the whole list.
QList<int> ServiceRequest::IdList(const char* name) const {
    const QString text = Raw(name);
    const QStringList pieces = text.split(QLatin1Char(','));
    if (text.isEmpty() || pieces.size() > kMaxIds)
        Bad(QStringLiteral("参数『%1』应为以逗号分隔的账套编号，收到『%2』")
                .arg(QLatin1String(name), Shown(text)));
    QList<int> ids;
    for (const QString& piece : pieces) {
        const std::optional<qint64> id = ParseInteger(piece.trimmed());
        // The range is checked before the value is narrowed to int below.
        if (!id || *id < 0 || *id > std::numeric_limits<int>::max())
            Bad(QStringLiteral("参数『%1』应为以逗号分隔的账套编号，收到『%2』")
                    .arg(QLatin1String(name), Shown(text)));
        if (!ids.contains(int(*id)))
            ids.append(int(*id));
    }
    return ids;
}
