#pragma once

#include <QString>

#include <optional>

// Reads one system parameter of an account book (0 = global) from the host, decrypting it
// when the host lists it as encrypted. On failure the host's error text is shown under
// "获取参数" and the default is returned.
QString GetSysParam(int book, const QString& name, const QString& defaultValue);
// The same read, telling a failure apart from a stored value: nothing when the host refused
// the read or answered what does not read. A refusal shows the host's error text as above,
// or silentFailureText when the host gave none (nothing when that is empty too).
std::optional<QString> ReadSysParam(int book, const QString& name, const QString& defaultValue,
                                    const QString& silentFailureText = {});

// Decrypts one stored value: Base64, then SM4-ECB under the key text's UTF-8 bytes (first 16,
// zero-padded), up to the first zero byte, read as UTF-8. False (plain untouched) when the
// value holds no bytes, is not whole Base64 groups, or does not decrypt to UTF-8 text.
bool DecryptSysParamValue(const QString& value, const QString& keyText, QString& plain);

// Forgets the list of encrypted parameters, so that the next read loads it again. The list
// is fetched once per module life; this is for tests and for a host that logs in anew.
void ResetEncryptedParamList();
