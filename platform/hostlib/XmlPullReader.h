#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct XmlSyntaxError {
    const char* description;
    std::size_t offset; // bytes from the start of the text
};

// A forward-only reader of well-formed XML in UTF-8, read in place: one tag at a time, its
// attributes as views of the text, nothing kept behind but the names of the open elements.
// Text, CDATA sections, comments, processing instructions and a document type declaration
// are checked and skipped (declared entities are not expanded). A fault throws
// XmlSyntaxError.
class XmlPullReader {
public:
    enum class Token { Start, End, EndOfDocument };

    struct Attribute {
        std::string_view name;
        std::string_view raw; // between the quotes, references not yet replaced
        bool plain;           // raw is already the value
    };

    // Reads a whole document from its first byte (a UTF-8 byte order mark is skipped).
    explicit XmlPullReader(QByteArrayView text);
    // Reads one element again, from the offset of its start tag; the end of the document
    // comes after that element's end tag.
    XmlPullReader(QByteArrayView text, std::size_t elementOffset);

    // The next start tag or end tag; an empty element gives both.
    Token Next();
    // The same, but a start tag named `deferred` is read only up to its name (Deferred()):
    // the caller scans its attributes from AttributesBegin() and hands back the end of the
    // tag with EndTag(), or has the reader read the whole tag after all with ReadTag().
    Token Next(std::string_view deferred);
    bool Deferred() const { return deferredTag; }
    const char* AttributesBegin() const { return at; }
    const char* TextEnd() const { return end; }
    // Past the '>' of the deferred tag; `empty` when it ended with "/>".
    void EndTag(const char* after, bool empty);
    void ReadTag();
    // After a start tag: reads on to its end tag (its content checked, not reported).
    void SkipElement();

    std::string_view Name() const { return name; } // the current tag's qualified name
    const std::vector<Attribute>& Attributes() const { return attributes; } // of a start tag
    std::size_t TagOffset() const { return tagOffset; } // of the current tag's '<'

    // An attribute's value: references replaced, tab and line breaks read as spaces, kept in
    // `buffer` unless the value is plain.
    static std::string_view Value(const Attribute& attribute, std::string& buffer);

private:
    [[noreturn]] void Fail(const char* description, const char* where) const;
    void SkipMisc();  // comments, processing instructions, a doctype: at "<!" or "<?"
    void SkipText();  // character data up to the next '<'
    void SkipCData(); // at "<![CDATA["
    // Inline, defined beside their one caller: they run for every attribute.
    inline std::string_view ReadName();
    inline bool SkipSpace(); // whether there was any
    Token Advance(std::string_view deferred);
    void ReadStartTag(std::string_view deferred);
    void ReadEndTag();
    inline void ReadAttribute();

    const char* begin;
    const char* at;
    const char* end;
    std::size_t tagOffset = 0;
    std::string_view name;
    std::vector<Attribute> attributes;
    std::vector<std::string_view> open; // qualified names of the open elements
    bool pendingEnd = false;            // an empty element's end tag comes next
    bool deferredTag = false;           // the current start tag's attributes are unread
    bool wholeDocument = true;
    bool rootDone = false;
};
