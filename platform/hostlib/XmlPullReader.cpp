/*
 * Walks UTF-8 XML with a single cursor and hands out start and end tags one at a time, checking
 * that they nest. Advance first settles what the previous call left over, a deferred tag or the
 * end of an empty element, and then skips text and other markup up to the next tag. The open
 * vector holds the names of elements entered but not yet left, and rootDone tells the stretch
 * after the root element from the one before it. Names and raw values are views into the caller's
 * text, which must stay alive and unchanged. Faults leave through Fail as exceptions.
 */
#include "platform/hostlib/XmlPullReader.h"

#include "platform/hostlib/XmlScan.h"

#include <cstring>

namespace {

using XmlScan::NameEnd;
using XmlScan::ReadReference;
using XmlScan::SkipSpaces;

bool StartsWith(const char* at, const char* end, std::string_view prefix) {
    return size_t(end - at) >= prefix.size() && std::memcmp(at, prefix.data(), prefix.size()) == 0;
}

// Expects a code no larger than 0x10FFFF, which ReadReference ensures; the branches choose one to
// four bytes by size.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // For example 0x4E2D splits into 4, 0x38 and 0x2D, giving the bytes E4 B8 AD.
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

// The end of a reference starting at `at` ('&'), or null when it is not one of the five
// predefined entities or a character reference to a character XML allows; `code` is the
// character referred to.
const char* XmlScan::ReadReference(const char* at, const char* end, char32_t& code) {
    const char* p = at + 1;
    if (p < end && *p == '#') {
        ++p;
        const bool hex = p < end && *p == 'x';
        if (hex)
            ++p;
        // Remembered so that "&#;" and "&#x;", which have no digits, can be told from a real
        // number.
        const char* digits = p;
        char32_t value = 0;
        for (; p < end && *p != ';'; ++p) {
            int digit = -1;
            if (*p >= '0' && *p <= '9')
                digit = *p - '0';
            else if (hex && *p >= 'a' && *p <= 'f')
                digit = *p - 'a' + 10;
            else if (hex && *p >= 'A' && *p <= 'F')
                digit = *p - 'A' + 10;
            if (digit < 0)
                return nullptr;
            value = value * (hex ? 16 : 10) + char32_t(digit);
            // Tested after each digit, so a long run of digits is refused before the value can
            // overflow.
            if (value > 0x10FFFF)
                return nullptr;
        }
        // Refuses a reference with no ';' before the end, one without digits, the number zero and
        // the surrogate range, which holds no characters of its own.
        if (p == end || p == digits || value == 0 || (value >= 0xD800 && value <= 0xDFFF))
            return nullptr;
        code = value;
        return p + 1;
    }
    // The ';' is part of each entry, so "&lt" without it does not match.
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto& [entity, character] : entities) {
        if (std::size_t(end - p) >= entity.size() &&
            std::memcmp(p, entity.data(), entity.size()) == 0) {
            code = char32_t(character);
            return p + entity.size();
        }
    }
    return nullptr;
}

// The byte order mark moves only the cursor, not begin, so reported offsets still count its three
// bytes.
XmlPullReader::XmlPullReader(QByteArrayView text)
    : begin(text.data()), at(text.data()), end(text.data() + text.size()) {
    if (StartsWith(at, end, "\xEF\xBB\xBF"))
        at += 3;
}

// The offset must lie within the text, at the '<' of a start tag, as TagOffset() gives it for a
// Start token. With wholeDocument off, Advance stops once that element is closed and does not look
// at what follows.
XmlPullReader::XmlPullReader(QByteArrayView text, std::size_t elementOffset)
    : begin(text.data()), at(text.data() + elementOffset), end(text.data() + text.size()),
      wholeDocument(false) {}

// The description is kept as a bare pointer, so it has to outlive the exception; string literals
// do.
void XmlPullReader::Fail(const char* description, const char* where) const {
    throw XmlSyntaxError{description, std::size_t(where - begin)};
}

inline bool XmlPullReader::SkipSpace() {
    const char* start = at;
    at = SkipSpaces(at, end);
    return at != start;
}

// Gives an empty view and leaves the cursor alone when no name starts here; callers treat that as
// a fault.
inline std::string_view XmlPullReader::ReadName() {
    const char* start = at;
    at = NameEnd(at, end);
    return std::string_view(start, std::size_t(at - start));
}

XmlPullReader::Token XmlPullReader::Next() {
    return Advance({});
}

XmlPullReader::Token XmlPullReader::Next(std::string_view deferred) {
    return Advance(deferred);
}

// Completes a deferred tag that the caller scanned itself, so it must be called while Deferred()
// is true: name still holds that tag's name, which is now put on the open stack. The attributes
// list stays empty.
void XmlPullReader::EndTag(const char* after, bool empty) {
    at = after;
    deferredTag = false;
    open.push_back(name);
    pendingEnd = empty;
}

// Goes back to the '<' noted in tagOffset and reads the tag again from there. The empty deferred
// name cannot equal a tag's name, so this time the attributes are read.
void XmlPullReader::ReadTag() {
    at = begin + tagOffset;
    deferredTag = false;
    ReadStartTag({});
}

XmlPullReader::Token XmlPullReader::Advance(std::string_view deferred) {
    // The caller asked for the next token without finishing the deferred tag. It is read in full
    // here, so that its attributes are checked and its element is opened before moving on.
    if (deferredTag)
        ReadTag();
    // An empty element's end has no bytes of its own: the cursor stays put, and TagOffset() still
    // points at the '<' of its start tag.
    if (pendingEnd) {
        pendingEnd = false;
        name = open.back();
        open.pop_back();
        rootDone = open.empty();
        return Token::End;
    }
    for (;;) {
        if (open.empty() && rootDone && !wholeDocument)
            return Token::EndOfDocument;
        if (at == end) {
            if (!open.empty())
                Fail("Unexpected end of data", at);
            if (!rootDone)
                Fail("No document element found", at);
            return Token::EndOfDocument;
        }
        // Inside an element text is skipped; outside the root only white space may stand.
        if (*at != '<') {
            if (open.empty()) {
                if (!SkipSpace())
                    Fail("Text outside the document element", at);
                continue;
            }
            SkipText();
            continue;
        }
        // A '<' as the last byte gives 0 here and then fails in ReadStartTag for lack of a name.
        const char next = at + 1 < end ? at[1] : 0;
        if (next == '!' || next == '?') {
            SkipMisc();
            continue;
        }
        // Set before the tag is read, because ReadTag needs it to start over.
        tagOffset = std::size_t(at - begin);
        if (next == '/') {
            ReadEndTag();
            return Token::End;
        }
        if (open.empty() && rootDone)
            Fail("A second document element", at);
        ReadStartTag(deferred);
        return Token::Start;
    }
}

// Call it only after a Start token, since depth must include the element being skipped. For a
// start tag a holding an empty b, depth is 1: the end of b leaves one name open and the loop goes
// on, the end of a leaves none and it stops. Text that ends too early throws from Advance.
void XmlPullReader::SkipElement() {
    if (deferredTag)
        ReadTag();
    const std::size_t depth = open.size();
    if (pendingEnd) {
        Next();
        return;
    }
    while (Next() != Token::End || open.size() >= depth) {
    }
}

void XmlPullReader::SkipText() {
    const void* found = std::memchr(at, '<', std::size_t(end - at));
    at = found ? static_cast<const char*>(found) : end;
}

// The cursor stands at "<!" or "<?". The longer prefixes are compared through substr, which
// shortens near the end of the text and never reads past it.
void XmlPullReader::SkipMisc() {
    const char* start = at;
    const std::string_view rest(at, std::size_t(end - at));
    const auto skipTo = [&](std::string_view terminator, const char* description) {
        // The search starts behind the first two characters, so the '?' of "<?" cannot also serve
        // as the start of "?>".
        const std::size_t found = rest.find(terminator, 2);
        if (found == std::string_view::npos)
            Fail(description, start);
        at += found + terminator.size();
    };
    if (rest.substr(0, 2) == "<?") {
        skipTo("?>", "Error parsing document declaration/processing instruction");
    } else if (rest.substr(0, 4) == "<!--") {
        skipTo("-->", "Error parsing comment");
    } else if (rest.substr(0, 9) == "<![CDATA[") {
        if (open.empty())
            Fail("CDATA outside the document element", start);
        skipTo("]]>", "Error parsing CDATA section");
    } else if (rest.substr(0, 9) == "<!DOCTYPE") {
        if (!open.empty() || rootDone)
            Fail("Document type declaration in the wrong place", start);
        // Up to the '>' outside brackets and quotes; its declarations are not used.
        int brackets = 0;
        // Holds the quote character that is open, or 0, so an apostrophe inside double quotes does
        // not end them and a '>' in quotes does not end the declaration.
        char quote = 0;
        for (at += 9; at < end; ++at) {
            const char c = *at;
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++at;
                return;
            }
        }
        Fail("Error parsing document type declaration", start);
    } else {
        Fail("Unrecognized tag", start);
    }
}

void XmlPullReader::ReadStartTag(std::string_view deferred) {
    const char* start = at;
    ++at;
    name = ReadName();
    if (name.empty())
        Fail("Error parsing start element tag", start);
    attributes.clear();
    // Stops right behind the name, where AttributesBegin() then points. The element is not on the
    // open stack yet; EndTag or ReadTag puts it there.
    if (name == deferred) {
        deferredTag = true;
        return;
    }
    for (;;) {
        // White space may come before '>' or "/>" but must come before an attribute, so a="1"b="2"
        // is refused.
        const bool spaced = SkipSpace();
        if (at == end)
            Fail("Unexpected end of data", at);
        if (*at == '>') {
            ++at;
            open.push_back(name);
            return;
        }
        if (*at == '/') {
            if (at + 1 == end || at[1] != '>')
                Fail("Error parsing start element tag", at);
            at += 2;
            open.push_back(name);
            // Makes the next Advance return End without reading further.
            pendingEnd = true;
            return;
        }
        if (!spaced)
            Fail("Error parsing start element tag", at);
        ReadAttribute();
    }
}

inline void XmlPullReader::ReadAttribute() {
    // On a local cursor: the bytes read are chars, which the compiler must assume may alias
    // the member.
    const char* p = at;
    const char* const nameStart = p;
    p = NameEnd(p, end);
    const std::string_view attributeName(nameStart, std::size_t(p - nameStart));
    if (attributeName.empty())
        Fail("Error parsing attribute name", p);
    p = SkipSpaces(p, end);
    if (p == end || *p != '=')
        Fail("Attribute value has no '='", p);
    p = SkipSpaces(p + 1, end);
    if (p == end || (*p != '"' && *p != '\''))
        Fail("Attribute value is not in quotes", p);
    const char quote = *p++;
    const char* value = p;
    bool plain = true;
    XmlScan::Fault fault;
    p = XmlScan::ValueEnd(p, end, quote, plain, fault);
    if (!p)
        Fail(fault.description, fault.at);
    // Moved past the closing quote only now; the faults above name their own positions and do not
    // depend on the cursor.
    at = p + 1;
    // Field by field into place: a whole struct built on the stack first costs a stalled
    // copy for every attribute.
    Attribute& attribute = attributes.emplace_back();
    attribute.name = attributeName;
    attribute.raw = std::string_view(value, std::size_t(p - value));
    attribute.plain = plain;
}

// Advance has already seen "</", so two bytes can be passed unchecked. White space is accepted
// between the name and '>'.
void XmlPullReader::ReadEndTag() {
    const char* start = at;
    at += 2;
    const std::string_view closed = ReadName();
    SkipSpace();
    if (closed.empty() || at == end || *at != '>')
        Fail("Error parsing end element tag", start);
    ++at;
    // Names are compared with their prefixes, and an end tag with nothing open is a mismatch too.
    if (open.empty() || open.back() != closed)
        Fail("Start-end tags mismatch", start);
    name = closed;
    open.pop_back();
    rootDone = open.empty();
}

// A plain value is returned as a view of the text and leaves buffer alone; any other is a view of
// buffer, valid until the buffer is next changed.
std::string_view XmlPullReader::Value(const Attribute& attribute, std::string& buffer) {
    if (attribute.plain)
        return attribute.raw;
    buffer.clear();
    const char* p = attribute.raw.data();
    const char* const stop = p + attribute.raw.size();
    while (p < stop) {
        const char c = *p;
        if (c == '&') {
            char32_t code = 0;
            p = ReadReference(p, stop, code); // checked while the tag was read
            AppendUtf8(buffer, code);
            continue;
        }
        if (c == '\r' && p + 1 < stop && p[1] == '\n')
            ++p; // a line break of two characters is one space
        // Only literal breaks become spaces; a referenced character is added as it is. So a,
        // "&#10;", b, a literal CR LF and c give a, a line feed, b, one space and c.
        buffer += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
        ++p;
    }
    return buffer;
}
