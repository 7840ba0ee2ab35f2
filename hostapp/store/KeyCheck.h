#pragma once

#include <QString>

// A value that tells whether a key is the one a database's encrypted parameters were written
// under, without keeping the key: HMAC-SHA256 of a fixed label under the key text, in hex.
// Throws std::runtime_error when the digest is not available.
QString InstallationKeyCheck(const QString& key);
