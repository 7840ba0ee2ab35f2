#pragma once

#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The byte-level scanning of XML tags, inline: the pull reader and the recordset's row
// reader run it for every attribute.
namespace XmlScan {

enum : unsigned char { kNameStart = 1, kNameChar = 2, kSpace = 4, kValueStop = 8 };

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
        if (letter || c == '_' || c == ':')
            classes[std::size_t(c)] |= kNameStart | kNameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            classes[std::size_t(c)] |= kNameChar;
    }
    for (const char c : {' ', '\t', '\n', '\r'})
        classes[static_cast<unsigned char>(c)] |= kSpace;
    for (const char c : {'"', '\'', '&', '<', '\t', '\n', '\r'})
        classes[static_cast<unsigned char>(c)] |= kValueStop;
    return classes;
}

inline constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

inline unsigned char ClassOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

inline const char* SkipSpaces(const char* p, const char* end) {
    while (p < end && (ClassOf(*p) & kSpace))
        ++p;
    return p;
}

// The end of the name starting at p, or p when no name starts there.
inline const char* NameEnd(const char* p, const char* end) {
    if (p == end || !(ClassOf(*p) & kNameStart))
        return p;
    ++p;
    while (p < end && (ClassOf(*p) & kNameChar))
        ++p;
    return p;
}

// Past the plain part of an attribute value: up to a quote, '&', '<' or a control character.
inline const char* PlainEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: most values are short runs of plain text.
    const __m128i thirteen = _mm_set1_epi8(13);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                    _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi8(_mm_min_epu8(v, thirteen), v)); // below 14
        if (const int mask = _mm_movemask_epi8(stop))
            return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && !(ClassOf(*p) & kValueStop))
        ++p;
    return p;
}

// The end of a reference starting at `at` ('&'), or null when it is not one of the five
// predefined entities or a character reference to a character XML allows; `code` is the
// character referred to.
const char* ReadReference(const char* at, const char* end, char32_t& code);

// A fault met while scanning: what and where.
struct Fault {
    const char* description = nullptr;
    const char* at = nullptr;
};

// The closing quote of an attribute value starting at p, or null with `fault` set; `plain`
// turns false when the value holds a reference or a tab or line break (read as a space).
inline const char* ValueEnd(const char* p, const char* end, char quote, bool& plain, Fault& fault) {
    const char* const value = p;
    for (;;) {
        p = PlainEnd(p, end);
        if (p == end) {
            fault = {"Error parsing attribute value", value};
            return nullptr;
        }
        const char c = *p;
        if (c == quote)
            return p;
        if (c == '<') {
            fault = {"'<' in an attribute value", p};
            return nullptr;
        }
        if (c == '&') {
            char32_t code = 0;
            const char* after = ReadReference(p, end, code);
            if (!after) {
                fault = {"Invalid entity or character reference", p};
                return nullptr;
            }
            p = after;
            plain = false;
            continue;
        }
        if (c == '\t' || c == '\n' || c == '\r')
            plain = false;
        ++p;
    }
}

} // namespace XmlScan
