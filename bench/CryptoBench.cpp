// Decoding and decrypting stored parameters, against OpenSSL on the same buffers: its Base64
// block decoder and its SM4-ECB. Sizes are the plain bytes: one parameter value, then bulk
// buffers that show the throughput.
#include "host/Base64.h"
#include "host/SM4.h"
#include "host/SysParam.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace {

// The key as bytes, for the SM4 class and OpenSSL. kKeyText spells the same sixteen characters for
// DecryptSysParamValue; change both together, or ValueOurs can't read what Encrypted produced.
const SM4::Key kKey = {'0', '1', '2', '3', '4', '5', '6', '7',
                       '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
const QString kKeyText = QStringLiteral("0123456789abcdef");

// All three sizes are multiples of the 16-byte SM4 block, as the unpadded ECB calls require; 32
// bytes make two blocks.
void ByteSizes(benchmark::internal::Benchmark* b) {
    for (const int bytes : {32, 64 * 1024, 1024 * 1024})
        b->Arg(bytes);
}

// Plain text of `bytes` bytes (a whole number of blocks), never a zero byte.
QByteArray Plain(int bytes) {
    QByteArray plain(bytes, '\0');
    // Runs through the lower-case letters and starts again at byte 26, so a value that is cut at
    // its first zero byte keeps its full length.
    for (int i = 0; i < bytes; ++i)
        plain[i] = char('a' + i % 26);
    return plain;
}

QByteArray Encrypted(int bytes) {
    QByteArray data = Plain(bytes);
    SM4(kKey).EncryptECB(data);
    return data;
}

// Base64 makes 4 characters of every 3 bytes, rounded up: 32 encrypted bytes become 44 characters,
// the last one a "=".
QString Base64Text(int bytes) {
    return QString::fromLatin1(Encrypted(bytes).toBase64());
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using Cipher = std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)>;

// The fetch gives null when no loaded provider offers SM4. The init in OpenSslDecrypt then fails,
// and the case is reported as skipped with an error. Callers fetch once, outside the timed loop.
Cipher Sm4Ecb() {
    return Cipher(EVP_CIPHER_fetch(nullptr, "SM4-ECB", nullptr), &EVP_CIPHER_free);
}

// OpenSSL's SM4-ECB decryption of `in` into `out`, without padding; false on failure.
bool OpenSslDecrypt(const EVP_CIPHER* cipher, EVP_CIPHER_CTX* context, const QByteArray& in,
                    std::vector<unsigned char>& out) {
    // EVP_DecryptUpdate may need room for one block beyond the input. Later calls with the same
    // length find the vector at its size and allocate nothing.
    out.resize(size_t(in.size()) + 16);
    int written = 0;
    int last = 0;
    // The chain stops at the first step that doesn't return 1. The init runs on every call, so the
    // key schedule is timed here as it is in Sm4Ours, which constructs an SM4 in every pass.
    // Padding must be off before the final call, which would otherwise look for padding bytes that
    // Plain never added.
    return EVP_DecryptInit_ex2(context, cipher, kKey.data(), nullptr, nullptr) == 1 &&
           EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
           EVP_DecryptUpdate(context, out.data(), &written,
                             reinterpret_cast<const unsigned char*>(in.constData()),
                             int(in.size())) == 1 &&
           EVP_DecryptFinal_ex(context, out.data() + written, &last) == 1;
}

void Base64Ours(benchmark::State& state) {
    const QString text = Base64Text(int(state.range(0)));
    for (auto _ : state) {
        std::optional<QByteArray> bytes = Base64Decode(text);
        if (!bytes)
            state.SkipWithError("the text did not decode");
        benchmark::DoNotOptimize(bytes->constData());
    }
    // Throughput counts the decoded bytes, not the longer text: 32 per pass for a text of 44
    // characters.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Base64Ours)->Name("base64 decode, bytes/ours")->Apply(ByteSizes);

void Base64OpenSsl(benchmark::State& state) {
    const QByteArray text = Base64Text(int(state.range(0))).toLatin1();
    // Three bytes for every four characters, with three to spare: 44 characters get 36 bytes.
    // EVP_DecodeBlock writes whole groups of three, 33 bytes in this case.
    std::vector<unsigned char> out(size_t(text.size()) / 4 * 3 + 3);
    for (auto _ : state) {
        const int n = EVP_DecodeBlock(
            out.data(), reinterpret_cast<const unsigned char*>(text.constData()), int(text.size()));
        if (n < 0)
            state.SkipWithError("OpenSSL refused the text");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Base64OpenSsl)->Name("base64 decode, bytes/EVP_DecodeBlock")->Apply(ByteSizes);

void Sm4Ours(benchmark::State& state) {
    // Decryption is in place, so from the second pass on the input is the output of the pass
    // before. SM4 does the same rounds whatever the bytes are, so the cost stays the same.
    QByteArray data = Encrypted(int(state.range(0)));
    for (auto _ : state) {
        if (!SM4(kKey).DecryptECB(data))
            state.SkipWithError("the blocks did not decrypt");
        benchmark::DoNotOptimize(data.constData());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Sm4Ours)->Name("sm4-ecb decrypt, bytes/ours")->Apply(ByteSizes);

void Sm4OpenSsl(benchmark::State& state) {
    const QByteArray data = Encrypted(int(state.range(0)));
    const Cipher cipher = Sm4Ecb();
    // Reused by all passes, as each init resets it. Being declared after the cipher, it is freed
    // before it.
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::vector<unsigned char> out;
    for (auto _ : state) {
        if (!OpenSslDecrypt(cipher.get(), context.get(), data, out))
            state.SkipWithError("OpenSSL did not decrypt");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Sm4OpenSsl)->Name("sm4-ecb decrypt, bytes/EVP sm4-ecb")->Apply(ByteSizes);

// The whole path of one stored value: Base64, SM4, the text up to the first zero byte.
void ValueOurs(benchmark::State& state) {
    // Only the encoded text is made beforehand. DecryptSysParamValue gets the key as text too, so
    // whatever it does with that key is timed.
    const QString value = Base64Text(int(state.range(0)));
    QString plain;
    for (auto _ : state) {
        if (!DecryptSysParamValue(value, kKeyText, plain))
            state.SkipWithError("the value did not decrypt");
        benchmark::DoNotOptimize(plain.constData());
    }
}
BENCHMARK(ValueOurs)->Name("decrypt parameter value, bytes/ours")->Arg(32);

void ValueOpenSsl(benchmark::State& state) {
    const QByteArray value = Base64Text(int(state.range(0))).toLatin1();
    const Cipher cipher = Sm4Ecb();
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray decoded(value.size(), '\0');
    std::vector<unsigned char> out;
    for (auto _ : state) {
        const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                      reinterpret_cast<const unsigned char*>(value.constData()),
                                      int(value.size()));
        // EVP_DecodeBlock counts the byte that "=" stands for, so 44 characters give n = 33.
        // Rounding down to whole blocks, 33 / 16 * 16 = 32, drops it again; an unpadded decryption
        // would fail on a partial block.
        if (n < 0 || !OpenSslDecrypt(cipher.get(), context.get(), decoded.first(n / 16 * 16), out))
            state.SkipWithError("OpenSSL did not decrypt");
        // The text ends at the first zero byte or after n bytes. With n = 33 the buffer has 48
        // bytes and those from index 32 on are still zero, so the length comes out as 32.
        const QString plain =
            QString::fromUtf8(reinterpret_cast<const char*>(out.data()),
                              qstrnlen(reinterpret_cast<const char*>(out.data()), n));
        benchmark::DoNotOptimize(plain.constData());
    }
}
BENCHMARK(ValueOpenSsl)->Name("decrypt parameter value, bytes/OpenSSL")->Arg(32);

} // namespace

// The library's own main is enough, as the cases use Qt's strings and byte arrays but no widgets.
BENCHMARK_MAIN();
