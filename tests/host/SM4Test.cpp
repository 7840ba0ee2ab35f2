/*
 * Checks the SM4 cipher in two ways: against the published example of the standard, and against
 * OpenSSL on generated data. Single blocks are returned by value, while the ECB methods change a
 * byte array in place and return false when its length is not a multiple of 16.
 */
#include "host/SM4.h"

#include "tests/host/CryptoTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Takes at most 32 hex digits, since the copy does not check the size of the block; fewer leave
// zeros at the end. The tests also pass the result as a key.
SM4::Block BlockFromHex(const char* hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    SM4::Block block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

QByteArray BlockBytes(const SM4::Block& block) {
    return QByteArray(reinterpret_cast<const char*>(block.data()), block.size());
}

// The input must not exceed the key's 16 bytes.
SM4::Key KeyFromBytes(const QByteArray& bytes) {
    SM4::Key key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// Serves as both key and plain text in the standard's example.
const char* const StandardText = "0123456789abcdeffedcba9876543210";

TEST(SM4, EncryptsTheStandardsExample) {
    const SM4 cipher(BlockFromHex(StandardText));
    EXPECT_EQ(BlockBytes(cipher.EncryptBlock(BlockFromHex(StandardText))).toHex(),
              "681edf34d206965e86b3e94f536e4246");
}

TEST(SM4, DecryptsTheStandardsExample) {
    const SM4 cipher(BlockFromHex(StandardText));
    EXPECT_EQ(
        BlockBytes(cipher.DecryptBlock(BlockFromHex("681edf34d206965e86b3e94f536e4246"))).toHex(),
        StandardText);
}

// Each result is the next input, so one wrong block anywhere in the chain would spoil the final
// value.
TEST(SM4, EncryptsTheStandardsExampleAMillionTimes) {
    const SM4 cipher(BlockFromHex(StandardText));
    SM4::Block block = BlockFromHex(StandardText);
    for (int i = 0; i < 1000000; ++i)
        block = cipher.EncryptBlock(block);
    EXPECT_EQ(BlockBytes(block).toHex(), "595298c7c6fd271f0402f804c33d3f66");
}

TEST(SM4, AgreesWithOpenSslOnRandomKeysAndData) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(20160801);
    for (int round = 0; round < 200; ++round) {
        const QByteArray key = crypto_test::RandomBytes(rng, 16);
        // Gives 0 to 8 blocks; rounds 0, 9, 18 and so on check that empty data is accepted.
        const QByteArray plain = crypto_test::RandomBytes(rng, 16 * (round % 9));
        const SM4 cipher(KeyFromBytes(key));

        QByteArray encrypted = plain;
        ASSERT_TRUE(cipher.EncryptECB(encrypted));
        ASSERT_EQ(encrypted, crypto_test::OpenSslSm4Ecb(key, plain, true)) << "round " << round;

        // Decrypts OpenSSL's output and not our own, so that matching mistakes in both directions
        // cannot cancel out.
        const QByteArray byOpenSsl = crypto_test::OpenSslSm4Ecb(key, plain, true);
        QByteArray decrypted = byOpenSsl;
        ASSERT_TRUE(cipher.DecryptECB(decrypted));
        ASSERT_EQ(decrypted, plain) << "round " << round;
    }
}

TEST(SM4, RefusesDataThatIsNotWholeBlocks) {
    const SM4 cipher(BlockFromHex(StandardText));
    // Lengths just beside one and two blocks, and a single byte. A refusal must leave the data
    // untouched.
    for (int size : {1, 15, 17, 31}) {
        const QByteArray original(size, 'x');
        QByteArray data = original;
        EXPECT_FALSE(cipher.EncryptECB(data)) << size;
        EXPECT_FALSE(cipher.DecryptECB(data)) << size;
        EXPECT_EQ(data, original) << size;
    }
}

} // namespace
