#pragma once

#include <QString>

#include <optional>

// Parameter values as the host stores them when they are encrypted: the UTF-8 text padded
// with zero bytes to whole 16-byte blocks, SM4 in ECB mode, then Base64 (RFC 4648). The
// key is the key text's bytes, cut to 16 or padded with zero bytes.

// Throws std::runtime_error when the cipher is not available.
QString Sm4EncryptText(const QString& keyText, const QString& plain);
// Nothing when the text is not Base64 of whole blocks.
std::optional<QString> Sm4DecryptText(const QString& keyText, const QString& encrypted);
