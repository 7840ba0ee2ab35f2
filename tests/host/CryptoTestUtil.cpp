/*
 * Builds test data through OpenSSL: Base64 text, raw SM4-ECB blocks and complete encrypted
 * parameters, plus random bytes. HostEncrypt chains the first two after padding key and text
 * itself, because the cipher step runs with padding off.
 */
#include "tests/host/CryptoTestUtil.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace crypto_test {

QString OpenSslBase64(const QByteArray& bytes) {
    // Four characters per started group of three bytes, plus one for the terminating zero
    // EVP_EncodeBlock writes; 4 bytes need 9. The returned length excludes that zero.
    QByteArray out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    out.truncate(written);
    return QString::fromLatin1(out);
}

QByteArray OpenSslSm4Ecb(const QByteArray& key, const QByteArray& data, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    // The size is tested before the call because OpenSSL reads 16 bytes through k.
    if (!ctx || key.size() != 16 ||
        EVP_CipherInit_ex(ctx.get(), EVP_sm4_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("SM4-ECB is not available in this OpenSSL");
    // With padding off, a partial last block makes EVP_CipherFinal_ex fail, which ends in the
    // throw below.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    QByteArray out(data.size() + 16, '\0');
    int written = 0;
    int tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written,
                         reinterpret_cast<const unsigned char*>(data.constData()),
                         data.size()) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1)
        throw std::runtime_error("SM4-ECB failed");
    out.truncate(written + tail);
    return out;
}

QString HostEncrypt(const QString& plain, const QString& keyText) {
    // Cuts after 16 bytes, not characters.
    QByteArray key = keyText.toUtf8().left(16);
    key.append(16 - key.size(), '\0');
    QByteArray data = plain.toUtf8();
    // The outer remainder keeps whole blocks unchanged: 20 bytes gain 12, 16 gain none.
    data.append((16 - data.size() % 16) % 16, '\0');
    return OpenSslBase64(OpenSslSm4Ecb(key, data, true));
}

QByteArray RandomBytes(std::mt19937& rng, int size) {
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray out(size, '\0');
    for (char& c : out)
        c = char(byte(rng));
    return out;
}

} // namespace crypto_test
