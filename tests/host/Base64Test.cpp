/*
 * Checks Base64Decode against a table of hand-written texts and against texts encoded by OpenSSL.
 * The table pins down the handling of stray characters, padding and malformed groups, while the
 * other tests decode random bytes of many lengths and with line breaks in many places. The
 * generators have fixed seeds, so a failure can be repeated.
 */
#include "host/Base64.h"

#include "tests/host/CryptoTestUtil.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct DecodeCase {
    const char* name;
    QString text;
    // No value means the text is rejected, which differs from an empty array: text without any
    // alphabet character decodes successfully to nothing.
    std::optional<QByteArray> bytes;
};

class Base64DecodeCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64DecodeCases, Decodes) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.name;
}

// Padding closes only its own group of four, so "QQ==QUJD" gives "A" and then "ABC". An incomplete
// last group rejects the whole text, even when earlier groups are good.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64DecodeCases,
    ::testing::Values(DecodeCase{"empty", "", QByteArray()},
                      DecodeCase{"no alphabet character", "!!  \r\n-*", QByteArray()},
                      DecodeCase{"three bytes", "QUJD", QByteArray("ABC")},
                      DecodeCase{"two bytes", "QUI=", QByteArray("AB")},
                      DecodeCase{"one byte", "QQ==", QByteArray("A")},
                      DecodeCase{"equals in third place decides", "QQ=B", QByteArray("A")},
                      DecodeCase{"high bytes", "+/8=", QByteArray("\xfb\xff")},
                      DecodeCase{"blanks and breaks skipped", " Q\r\nU J\tD ", QByteArray("ABC")},
                      DecodeCase{"non-ASCII skipped", QString::fromUtf8("QU演JD示"),
                                 QByteArray("ABC")},
                      DecodeCase{"groups decode on their own", "QQ==QUJD", QByteArray("AABC")},
                      DecodeCase{"equals first", "=QUJ", std::nullopt},
                      DecodeCase{"equals second", "Q=UJ", std::nullopt},
                      DecodeCase{"incomplete last group", "QUJDQU", std::nullopt},
                      DecodeCase{"single character", "Q", std::nullopt}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "two bytes" becomes
        // "two_bytes".
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Breaks the text with the separator every `width` characters.
QString BreakEvery(const QString& text, int width, const QString& separator) {
    QString out;
    // Width must be positive or the loop would not end. "QUJD" at width 3 gives "QUJ", separator,
    // "D", with none at either end.
    for (int i = 0; i < text.size(); i += width) {
        if (i > 0)
            out += separator;
        out += text.mid(i, width);
    }
    return out;
}

TEST(Base64, DecodesWhatOpenSslEncodes) {
    std::mt19937 rng(4648);
    for (int size = 0; size < 300; ++size) {
        const QByteArray bytes = crypto_test::RandomBytes(rng, size);
        EXPECT_EQ(Base64Decode(crypto_test::OpenSslBase64(bytes)), bytes) << size;
    }
}

TEST(Base64, LineBreaksAnywhereDecodeAsTheUnbrokenText) {
    std::mt19937 rng(76);
    const QByteArray bytes = crypto_test::RandomBytes(rng, 500);
    const QString text = crypto_test::OpenSslBase64(bytes);
    // The 500 bytes make 668 characters. Widths 64 and 76 break between groups of four; the others
    // also break inside them.
    for (int width : {1, 3, 7, 64, 75, 76, 77}) {
        EXPECT_EQ(Base64Decode(BreakEvery(text, width, "\r\n")), bytes) << width;
        EXPECT_EQ(Base64Decode(BreakEvery(text, width, "\n")), bytes) << width;
    }
}

} // namespace
