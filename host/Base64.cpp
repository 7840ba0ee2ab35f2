#include "host/Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::uint8_t Padding = 0x40;
constexpr std::uint8_t Outside = 0x80;

// Value of each ASCII character: its sextet, Padding for "=", Outside for anything else.
constexpr std::array<std::uint8_t, 128> MakeSextets() {
    std::array<std::uint8_t, 128> table{};
    table.fill(Outside);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = std::uint8_t(i);
    table['='] = Padding;
    return table;
}
constexpr std::array<std::uint8_t, 128> sextets = MakeSextets();

inline std::uint32_t SextetOf(char16_t u) {
    return u < 128 ? sextets[u] : Outside;
}

// For the common group of four plain alphabet characters: each character's sextet already
// in its place of the three bytes, and a bit above them for anything else.
constexpr std::uint32_t NotPlain = 1u << 24;
using PlacedTable = std::array<std::uint32_t, 128>;
constexpr PlacedTable MakePlaced(int shift) {
    PlacedTable table{};
    for (size_t c = 0; c < 128; ++c)
        table[c] = sextets[c] < 64 ? std::uint32_t(sextets[c]) << shift : NotPlain;
    return table;
}
constexpr PlacedTable placed0 = MakePlaced(18), placed1 = MakePlaced(12), placed2 = MakePlaced(6),
                      placed3 = MakePlaced(0);

// Writes the bytes of one group of four that may hold "="; false for "=" in first or
// second place.
bool DecodeGroup(const std::uint32_t (&group)[4], char*& out) {
    if (group[0] == Padding || group[1] == Padding)
        return false;
    const int bytes = group[2] == Padding ? 1 : group[3] == Padding ? 2 : 3;
    std::uint32_t bits = 0;
    for (std::uint32_t s : group)
        bits = (bits << 6) | (s == Padding ? 0 : s);
    *out++ = char(bits >> 16);
    if (bytes > 1)
        *out++ = char(bits >> 8);
    if (bytes > 2)
        *out++ = char(bits);
    return true;
}

} // namespace

// The host reads its text in blocks of 76 alphabet characters; a block is a whole number of
// groups, so decoding group by group over the whole text gives the same bytes.
std::optional<QByteArray> Base64Decode(QStringView text) {
    QByteArray bytes(text.size() / 4 * 3 + 3, Qt::Uninitialized);
    char* out = bytes.data();
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    std::uint32_t group[4];
    int filled = 0;
    for (;;) {
        // Most of a text is whole groups of four plain alphabet characters.
        while (filled == 0 && end - in >= 4 && (in[0] | in[1] | in[2] | in[3]) < 128) {
            const std::uint32_t bits =
                placed0[in[0]] | placed1[in[1]] | placed2[in[2]] | placed3[in[3]];
            if ((bits & NotPlain) != 0)
                break;
            out[0] = char(bits >> 16);
            out[1] = char(bits >> 8);
            out[2] = char(bits);
            out += 3;
            in += 4;
        }
        if (in == end)
            break;
        const std::uint32_t sextet = SextetOf(*in++);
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
    bytes.truncate(out - bytes.constData());
    return bytes;
}
