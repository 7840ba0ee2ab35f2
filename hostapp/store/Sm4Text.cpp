/*
 * Encrypts and decrypts short texts with SM4 through OpenSSL's EVP interface. Both directions
 * share Run, which works on whole blocks, so the callers handle the zero padding and the Base64
 * form around it.
 */
#include "hostapp/store/Sm4Text.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kBlock = 16;

// The cut is made in bytes, not characters: six Chinese characters take 18 bytes, so the sixth is
// split after its first byte. A key text of "abc" becomes 3 bytes and 13 zeros.
QByteArray KeyBytes(const QString& keyText) {
    QByteArray key = keyText.toUtf8().left(kBlock);
    key.append(kBlock - key.size(), '\0');
    return key;
}

// SM4-ECB over whole blocks, without the cipher's own padding.
std::optional<QByteArray> Run(const QString& keyText, const QByteArray& input, bool encrypt) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const EVP_CIPHER* cipher = EVP_sm4_ecb();
    if (!context || !cipher)
        return std::nullopt;
    const QByteArray key = KeyBytes(keyText);
    const auto* keyData = reinterpret_cast<const unsigned char*>(key.constData());
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyData, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Without this OpenSSL would add a padding block when encrypting and expect one when
    // decrypting. With it, the final call fails unless the input is a multiple of 16 bytes.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    QByteArray output(input.size() + kBlock, '\0');
    int written = 0;
    int finished = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finished) != 1)
        return std::nullopt;
    output.resize(written + finished);
    return output;
}

} // namespace

QString Sm4EncryptText(const QString& keyText, const QString& plain) {
    QByteArray bytes = plain.toUtf8();
    // The outer remainder keeps full blocks as they are: 5 bytes get 11 zeros, 16 bytes get none
    // instead of 16.
    bytes.append((kBlock - bytes.size() % kBlock) % kBlock, '\0');
    const std::optional<QByteArray> encrypted = Run(keyText, bytes, true);
    if (!encrypted)
        throw std::runtime_error("SM4 encryption is not available");
    return QString::fromLatin1(encrypted->toBase64());
}

// A wrong key is not noticed here: the blocks decrypt to other bytes, which come back as text.
std::optional<QString> Sm4DecryptText(const QString& keyText, const QString& encrypted) {
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        encrypted.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % kBlock != 0)
        return std::nullopt;
    const std::optional<QByteArray> plain = Run(keyText, decoded.decoded, false);
    if (!plain)
        return std::nullopt;
    // The text ends at the first zero byte; none is found when it filled its last block exactly.
    const qsizetype end = plain->indexOf('\0');
    return QString::fromUtf8(end < 0 ? *plain : plain->left(end));
}
