/*
 * Derives a one-way fingerprint of the installation key by keying HMAC-SHA256 with its UTF-8
 * bytes, which gives 64 lowercase hex digits.
 */
#include "hostapp/store/KeyCheck.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace {

constexpr char kLabel[] = "tahost installation key check 1";

} // namespace

QString InstallationKeyCheck(const QString& key) {
    const QByteArray keyBytes = key.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The length leaves out the label's terminating zero; counting it would change the result for
    // every key.
    if (!HMAC(EVP_sha256(), keyBytes.constData(), int(keyBytes.size()),
              reinterpret_cast<const unsigned char*>(kLabel), sizeof kLabel - 1, digest, &size))
        throw std::runtime_error("HMAC-SHA256 is not available");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex());
}
