/*
 * Encrypts and decrypts single 16-byte blocks, or whole buffers in place, with the SM4 block
 * cipher. The constructor expands the key once into 32 round keys and keeps them in both orders,
 * because SM4 decrypts with the same rounds and the keys reversed; a direction therefore only
 * selects an array. Every public call ends in the static Crypt, which runs the rounds on tables
 * computed at compile time. Nothing here pads data: callers bring whole blocks.
 */
#include "host/SM4.h"

#include <bit>

namespace {

// Read through Tau by the key schedule and built into the round tables; the rounds themselves
// never index it.
constexpr std::uint8_t Sbox[256] = {
    0xd6, 0x90, 0xe9, 0xfe, 0xcc, 0xe1, 0x3d, 0xb7, 0x16, 0xb6, 0x14, 0xc2, 0x28, 0xfb, 0x2c, 0x05,
    0x2b, 0x67, 0x9a, 0x76, 0x2a, 0xbe, 0x04, 0xc3, 0xaa, 0x44, 0x13, 0x26, 0x49, 0x86, 0x06, 0x99,
    0x9c, 0x42, 0x50, 0xf4, 0x91, 0xef, 0x98, 0x7a, 0x33, 0x54, 0x0b, 0x43, 0xed, 0xcf, 0xac, 0x62,
    0xe4, 0xb3, 0x1c, 0xa9, 0xc9, 0x08, 0xe8, 0x95, 0x80, 0xdf, 0x94, 0xfa, 0x75, 0x8f, 0x3f, 0xa6,
    0x47, 0x07, 0xa7, 0xfc, 0xf3, 0x73, 0x17, 0xba, 0x83, 0x59, 0x3c, 0x19, 0xe6, 0x85, 0x4f, 0xa8,
    0x68, 0x6b, 0x81, 0xb2, 0x71, 0x64, 0xda, 0x8b, 0xf8, 0xeb, 0x0f, 0x4b, 0x70, 0x56, 0x9d, 0x35,
    0x1e, 0x24, 0x0e, 0x5e, 0x63, 0x58, 0xd1, 0xa2, 0x25, 0x22, 0x7c, 0x3b, 0x01, 0x21, 0x78, 0x87,
    0xd4, 0x00, 0x46, 0x57, 0x9f, 0xd3, 0x27, 0x52, 0x4c, 0x36, 0x02, 0xe7, 0xa0, 0xc4, 0xc8, 0x9e,
    0xea, 0xbf, 0x8a, 0xd2, 0x40, 0xc7, 0x38, 0xb5, 0xa3, 0xf7, 0xf2, 0xce, 0xf9, 0x61, 0x15, 0xa1,
    0xe0, 0xae, 0x5d, 0xa4, 0x9b, 0x34, 0x1a, 0x55, 0xad, 0x93, 0x32, 0x30, 0xf5, 0x8c, 0xb1, 0xe3,
    0x1d, 0xf6, 0xe2, 0x2e, 0x82, 0x66, 0xca, 0x60, 0xc0, 0x29, 0x23, 0xab, 0x0d, 0x53, 0x4e, 0x6f,
    0xd5, 0xdb, 0x37, 0x45, 0xde, 0xfd, 0x8e, 0x2f, 0x03, 0xff, 0x6a, 0x72, 0x6d, 0x6c, 0x5b, 0x51,
    0x8d, 0x1b, 0xaf, 0x92, 0xbb, 0xdd, 0xbc, 0x7f, 0x11, 0xd9, 0x5c, 0x41, 0x1f, 0x10, 0x5a, 0xd8,
    0x0a, 0xc1, 0x31, 0x88, 0xa5, 0xcd, 0x7b, 0xbd, 0x2d, 0x74, 0xd0, 0x12, 0xb8, 0xe5, 0xb4, 0xb0,
    0x89, 0x69, 0x97, 0x4a, 0x0c, 0x96, 0x77, 0x7e, 0x65, 0xb9, 0xf1, 0x09, 0xc5, 0x6e, 0xc6, 0x84,
    0x18, 0xf0, 0x7d, 0xec, 0x3a, 0xdc, 0x4d, 0x20, 0x79, 0xee, 0x5f, 0x3e, 0xd7, 0xcb, 0x39, 0x48};

constexpr std::uint32_t FK[4] = {0xa3b1bac6, 0x56aa3350, 0x677d9197, 0xb27022dc};

// CK[i] byte j is (4i + j) * 7 mod 256.
constexpr std::uint32_t CK(int i) {
    // Built from the top byte down: CK(0) has the bytes 0, 7, 14, 21, so 0x00070e15. The cast does
    // the mod 256: for i = 31 the first byte is 124 * 7 = 868, which leaves 0x64.
    std::uint32_t word = 0;
    for (int j = 0; j < 4; ++j)
        word = (word << 8) | static_cast<std::uint8_t>((4 * i + j) * 7);
    return word;
}

// The non-linear substitution tau: the S-box on each byte.
constexpr std::uint32_t Tau(std::uint32_t a) {
    return (std::uint32_t(Sbox[a >> 24]) << 24) | (std::uint32_t(Sbox[(a >> 16) & 0xff]) << 16) |
           (std::uint32_t(Sbox[(a >> 8) & 0xff]) << 8) | std::uint32_t(Sbox[a & 0xff]);
}

// The linear transform L of the rounds.
constexpr std::uint32_t L(std::uint32_t b) {
    return b ^ std::rotl(b, 2) ^ std::rotl(b, 10) ^ std::rotl(b, 18) ^ std::rotl(b, 24);
}

// L is linear and commutes with rotation, so T = L after tau is the XOR of one table look-up
// per input byte: table j holds L of the S-box value standing in byte j.
using RoundTable = std::array<std::array<std::uint32_t, 256>, 4>;
constexpr RoundTable MakeRoundTables() {
    RoundTable tables{};
    for (int v = 0; v < 256; ++v) {
        // L is worked out once per value, for the top byte; turning the result right by 8, 16 or
        // 24 bits gives the entries for the lower bytes.
        const std::uint32_t top = L(std::uint32_t(Sbox[v]) << 24);
        for (int j = 0; j < 4; ++j)
            tables[size_t(j)][size_t(v)] = std::rotr(top, 8 * j);
    }
    return tables;
}
constexpr RoundTable roundTables = MakeRoundTables();

// T of the rounds: linear transform L after tau.
inline std::uint32_t RoundT(std::uint32_t a) {
    return roundTables[0][a >> 24] ^ roundTables[1][(a >> 16) & 0xff] ^
           roundTables[2][(a >> 8) & 0xff] ^ roundTables[3][a & 0xff];
}
// Compares tables and definition at compile time on a word with four different bytes, so tables in
// the wrong order or a wrong rotation stop the build.
static_assert(L(Tau(0x01234567)) == (roundTables[0][0x01] ^ roundTables[1][0x23] ^
                                     roundTables[2][0x45] ^ roundTables[3][0x67]));

// T' of the key schedule: linear transform L' after tau.
std::uint32_t KeyT(std::uint32_t a) {
    // Computed directly without tables, as it runs only 32 times per key.
    const std::uint32_t b = Tau(a);
    return b ^ std::rotl(b, 13) ^ std::rotl(b, 23);
}

std::uint32_t LoadWord(const std::uint8_t* p) {
    // Joined byte by byte with the first byte on top, so the result depends neither on the
    // machine's byte order nor on the alignment of p.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

void StoreWord(std::uint32_t word, std::uint8_t* p) {
    p[0] = std::uint8_t(word >> 24);
    p[1] = std::uint8_t(word >> 16);
    p[2] = std::uint8_t(word >> 8);
    p[3] = std::uint8_t(word);
}

} // namespace

SM4::SM4(const Key& key) {
    std::uint32_t k[4];
    for (int i = 0; i < 4; ++i)
        k[i] = LoadWord(key.data() + std::ptrdiff_t{4} * i) ^ FK[i];
    // k is a window over the last four words. Each new word is a round key and also input to the
    // next four steps. It is stored from the front in one array and from the back in the other:
    // the first key lands at 0 and at 31.
    for (int i = 0; i < 32; ++i) {
        const std::uint32_t next = k[0] ^ KeyT(k[1] ^ k[2] ^ k[3] ^ CK(i));
        roundKeys[size_t(i)] = next;
        reverseKeys[size_t(31 - i)] = next;
        k[0] = k[1];
        k[1] = k[2];
        k[2] = k[3];
        k[3] = next;
    }
}

void SM4::Crypt(const std::uint8_t* in, std::uint8_t* out, const RoundKeys& keys) {
    std::uint32_t x0 = LoadWord(in);
    std::uint32_t x1 = LoadWord(in + 4);
    std::uint32_t x2 = LoadWord(in + 8);
    std::uint32_t x3 = LoadWord(in + 12);
    // Four rounds a turn, so the words never move.
    for (int i = 0; i < 32; i += 4) {
        // Each round replaces the oldest word, mixing in the other three. After x3 is done x0 is
        // the oldest again, so the next turn starts with the same names. The four lines depend on
        // each other's results and cannot be reordered.
        x0 ^= RoundT(x1 ^ x2 ^ x3 ^ keys[size_t(i)]);
        x1 ^= RoundT(x2 ^ x3 ^ x0 ^ keys[size_t(i) + 1]);
        x2 ^= RoundT(x3 ^ x0 ^ x1 ^ keys[size_t(i) + 2]);
        x3 ^= RoundT(x0 ^ x1 ^ x2 ^ keys[size_t(i) + 3]);
    }
    // The output is the last four words in reverse order.
    StoreWord(x3, out);
    StoreWord(x2, out + 4);
    StoreWord(x1, out + 8);
    StoreWord(x0, out + 12);
}

SM4::Block SM4::Crypt(const Block& in, Direction direction) const {
    Block out;
    Crypt(in.data(), out.data(), direction == Direction::Forward ? roundKeys : reverseKeys);
    return out;
}

SM4::Block SM4::EncryptBlock(const Block& in) const {
    return Crypt(in, Direction::Forward);
}

SM4::Block SM4::DecryptBlock(const Block& in) const {
    return Crypt(in, Direction::Reverse);
}

bool SM4::CryptECB(QByteArray& data, Direction direction) const {
    // Checked before anything is written, so refused data stays unchanged: 20 bytes are refused,
    // 32 are two blocks, and empty data succeeds with nothing to do.
    if (data.size() % BlockSize != 0)
        return false;
    // The non-const data() first detaches a shared QByteArray, so other copies of it keep their
    // old bytes.
    auto* bytes = reinterpret_cast<std::uint8_t*>(data.data());
    const RoundKeys& keys = direction == Direction::Forward ? roundKeys : reverseKeys;
    // Blocks are independent of each other: equal input blocks give equal output blocks.
    for (qsizetype offset = 0; offset < data.size(); offset += BlockSize)
        Crypt(bytes + offset, bytes + offset, keys); // the block is read whole before written
    return true;
}

bool SM4::EncryptECB(QByteArray& data) const {
    return CryptECB(data, Direction::Forward);
}

bool SM4::DecryptECB(QByteArray& data) const {
    return CryptECB(data, Direction::Reverse);
}
