#pragma once

#include <QByteArray>
#include <QString>

#include <random>

// Independent reference implementations for checking the module's decoding and cipher.
namespace crypto_test {

// OpenSSL's Base64 of the bytes, on one line.
QString OpenSslBase64(const QByteArray& bytes);
// OpenSSL's SM4-ECB over whole blocks, without padding; the key is 16 bytes.
QByteArray OpenSslSm4Ecb(const QByteArray& key, const QByteArray& data, bool encrypt);
// The host's form of an encrypted parameter: the UTF-8 text zero-padded to whole blocks,
// SM4-ECB under the key text's first 16 bytes (zero-padded), then Base64.
QString HostEncrypt(const QString& plain, const QString& keyText);

QByteArray RandomBytes(std::mt19937& rng, int size);

} // namespace crypto_test
