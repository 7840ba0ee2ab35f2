#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

// Standard-alphabet Base64 (A-Z, a-z, 0-9, "+", "/", "=" filling the last group), read the
// way the host writes encrypted parameters: any character outside the alphabet (line
// breaks, blanks, anything else) is skipped wherever it stands, and every group of four is
// decoded on its own. In a group "=" in third place yields one byte, "=" only in fourth place
// two bytes, otherwise three.
//
// Fails (nullopt) on a group with "=" in first or second place, or when the alphabet
// characters do not come to whole groups of four. No alphabet character at all gives an
// empty result.
std::optional<QByteArray> Base64Decode(QStringView text);
