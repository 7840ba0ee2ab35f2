/*
 * Turns a password into a self-describing text and checks a login against such a text. Both
 * directions go through Derive, and the salt and iteration count needed to repeat a derivation
 * travel inside the text, so a check needs nothing but the password and that text. The count
 * written for new passwords can therefore change while older texts still match, as long as their
 * own count stays within kMaxIterations.
 */
#include "hostapp/store/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

constexpr int kIterations = 100000;
constexpr int kSaltSize = 16;
constexpr int kHashSize = 32;
// Ten times the iterations written: a stored text asking for more would stall the login.
constexpr int kMaxIterations = 10 * kIterations;

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray hash(kHashSize, '\0');
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kHashSize,
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hash;
}

} // namespace

QString HashPassword(const QString& password) {
    QByteArray salt(kSaltSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltSize) != 1)
        throw std::runtime_error("no random bytes for a salt");
    // The Base64 alphabet has no '$', so CheckPassword's split gives exactly four parts: scheme,
    // iterations, salt, hash.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(Derive(password, salt, kIterations).toBase64()));
}

QString UnmatchableHash() {
    // Salt and hash all zero bytes: no password is known to derive 32 zero bytes.
    const QByteArray zeros(kHashSize, '\0');
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(zeros.left(kSaltSize).toBase64()),
             QString::fromLatin1(zeros.toBase64()));
}

bool CheckPassword(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The count sets the cost of Derive, so a text asking for 0 or 1000001 iterations is turned
    // down before any hashing.
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // The comparison below reads kHashSize bytes from both sides, so a decoded hash of another
    // length must not reach it.
    if (salt.isEmpty() || expected.size() != kHashSize)
        return false;
    const QByteArray actual = Derive(password, salt, iterations);
    return CRYPTO_memcmp(actual.constData(), expected.constData(), kHashSize) == 0;
}
