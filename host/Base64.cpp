#include "host/Base64.h"

#include <cstdint>

namespace {

constexpr int Padding = 64;
constexpr int Outside = -1;

// Value of an alphabet character, Padding for "=", Outside for anything else.
int SextetOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    if (u == u'=')
        return Padding;
    return Outside;
}

// Appends the bytes of one group of four; false for "=" in first or second place.
bool DecodeGroup(const int (&group)[4], QByteArray& out) {
    if (group[0] == Padding || group[1] == Padding)
        return false;
    const int bytes = group[2] == Padding ? 1 : group[3] == Padding ? 2 : 3;
    std::uint32_t bits = 0;
    for (int s : group)
        bits = (bits << 6) | std::uint32_t(s == Padding ? 0 : s);
    out.append(char(bits >> 16));
    if (bytes > 1)
        out.append(char(bits >> 8));
    if (bytes > 2)
        out.append(char(bits));
    return true;
}

} // namespace

// The host reads its text in blocks of 76 alphabet characters; a block is a whole number of
// groups, so decoding group by group over the whole text gives the same bytes.
std::optional<QByteArray> Base64Decode(QStringView text) {
    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 3);
    int group[4];
    int filled = 0;
    for (QChar c : text) {
        const int sextet = SextetOf(c);
        if (sextet == Outside)
            continue;
        group[filled++] = sextet;
        if (filled < 4)
            continue;
        if (!DecodeGroup(group, out))
            return std::nullopt;
        filled = 0;
    }
    if (filled != 0)
        return std::nullopt;
    return out;
}
