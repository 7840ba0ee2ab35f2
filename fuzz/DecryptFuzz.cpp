// Any stored value with any key text through Base64 and SM4. A value that decrypts gives
// text; SM4 gives back every block it encrypted.
#include "fuzz/FuzzInput.h"
#include "host/Base64.h"
#include "host/SM4.h"
#include "host/SysParam.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const QString key = input.Text(input.Byte() % 32);
    const QString value = input.Rest();
    QString plain = QStringLiteral("unchanged");
    if (!DecryptSysParamValue(value, key, plain) && plain != QStringLiteral("unchanged"))
        std::abort(); // a failed decryption leaves the text alone
    std::optional<QByteArray> bytes = Base64Decode(value);
    if (!bytes)
        return 0;
    if (bytes->size() > value.size())
        std::abort(); // four characters give at most three bytes
    bytes->append((SM4::BlockSize - bytes->size() % SM4::BlockSize) % SM4::BlockSize, '\0');
    SM4::Key keyBytes{};
    const QByteArray utf8 = key.toUtf8();
    for (int i = 0; i < SM4::BlockSize && i < utf8.size(); ++i)
        keyBytes[size_t(i)] = std::uint8_t(utf8[i]);
    const SM4 cipher(keyBytes);
    QByteArray round = *bytes;
    if (!cipher.EncryptECB(round) || !cipher.DecryptECB(round) || round != *bytes)
        std::abort();
    return 0;
}
