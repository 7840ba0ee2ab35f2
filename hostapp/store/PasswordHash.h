#pragma once

#include <QString>

// Passwords are kept as "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash Base64),
// PBKDF2-HMAC-SHA256 over a random 16-byte salt.
QString HashPassword(const QString& password);
// Compares in constant time; a stored text of another form never matches.
bool CheckPassword(const QString& password, const QString& stored);
// A stored text of the current form, iterations and all, whose hash no password yields.
QString UnmatchableHash();
