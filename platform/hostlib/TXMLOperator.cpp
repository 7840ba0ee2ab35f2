/*
 * Parses XML text into a pugixml tree, sets and reads attributes on elements found by path, and
 * writes the tree back out as text. The constructor settles validity once: after a failed parse
 * the tree is empty, so each path lookup gives a null node, setting returns false and reading
 * gives an empty string. Setting and reading both find their element through Impl::Find.
 */
#include "platform/hostlib/TXMLOperator.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

bool IsNameStart(char c) {
    // char may be signed, so the 0x80 test needs the cast; the bytes of a multibyte UTF-8
    // character all pass.
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// An attribute name that cannot break the document: an XML name, and no namespace
// declaration (which would change what the element's prefixes mean).
bool IsAttributeName(const std::string& name) {
    if (name.empty() || !IsNameStart(name[0]))
        return false;
    for (const char c : name) {
        if (!IsNameChar(c))
            return false;
    }
    return name != "xmlns" && name.rfind("xmlns:", 0) != 0;
}

} // namespace

struct TXMLOperator::Impl {
    pugi::xml_document document;
    bool valid = false;

    pugi::xml_node Find(const QString& path) const {
        pugi::xml_node node = document.document_element();
        if (path.isEmpty())
            return node;
        for (const QString& step : path.split(u'/')) {
            if (!node)
                break;
            // child() gives the first child of that name, so a path cannot reach later siblings
            // with the same name.
            node = node.child(step.toStdString().c_str());
        }
        return node;
    }
};

TXMLOperator::TXMLOperator(const QString& xml) : d(std::make_unique<Impl>()) {
    const QByteArray text = xml.toUtf8();
    // parse_default leaves out comments, processing instructions and whitespace-only text, so
    // Xml() need not match the input character for character.
    const pugi::xml_parse_result result = d->document.load_buffer(
        text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_utf8);
    d->valid = result && d->document.document_element();
    if (!d->valid)
        d->document.reset(); // no half-read tree to work on
}

TXMLOperator::~TXMLOperator() = default;

bool TXMLOperator::IsValid() const {
    return d->valid;
}

bool TXMLOperator::SetElement(const QString& path, const QStringList& names,
                              const QStringList& values) {
    pugi::xml_node node = d->Find(path);
    if (!node || names.size() != values.size())
        return false;
    // The names are all checked before the first change, so a bad one leaves the element as it
    // was.
    std::vector<std::string> keys;
    for (const QString& name : names) {
        keys.push_back(name.toStdString());
        if (!IsAttributeName(keys.back()))
            return false;
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        const char* key = keys[size_t(i)].c_str();
        // The lookup also covers a name given twice in one call: the later value replaces the
        // earlier.
        pugi::xml_attribute attribute = node.attribute(key);
        if (!attribute)
            attribute = node.append_attribute(key);
        attribute.set_value(values[i].toStdString().c_str());
    }
    return true;
}

QString TXMLOperator::GetElementAttr(const QString& path, const QString& name) const {
    const pugi::xml_node node = d->Find(path);
    return QString::fromUtf8(node.attribute(name.toStdString().c_str()).value());
}

QString TXMLOperator::Xml() const {
    std::ostringstream stream;
    d->document.save(stream, "", pugi::format_raw | pugi::format_no_declaration,
                     pugi::encoding_utf8);
    return QString::fromStdString(stream.str());
}
