#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// The SM4 block cipher (GB/T 32907-2016): 128-bit blocks under a 128-bit key.
// Encrypted system parameters are stored as SM4-ECB, so only ECB over whole blocks is offered.
class SM4 {
public:
    static constexpr int BlockSize = 16;
    using Key = std::array<std::uint8_t, BlockSize>;
    using Block = std::array<std::uint8_t, BlockSize>;

    explicit SM4(const Key& key);

    Block EncryptBlock(const Block& in) const;
    Block DecryptBlock(const Block& in) const;

    // Each 16-byte block on its own, in place. False (data untouched) when the size is not a
    // whole number of blocks.
    bool EncryptECB(QByteArray& data) const;
    bool DecryptECB(QByteArray& data) const;

private:
    enum class Direction { Forward, Reverse };
    using RoundKeys = std::array<std::uint32_t, 32>;
    static void Crypt(const std::uint8_t* in, std::uint8_t* out, const RoundKeys& keys);
    Block Crypt(const Block& in, Direction direction) const;
    bool CryptECB(QByteArray& data, Direction direction) const;

    RoundKeys roundKeys{};
    RoundKeys reverseKeys{}; // decryption runs the rounds backwards
};
