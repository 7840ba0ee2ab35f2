#pragma once

#include <QString>

// Values of the host's settings files (INI: "[section]" then "key=value").
//
// A read answers true and sets the value only when the key is present and its text reads as
// the asked type; otherwise it answers false and leaves the value as it was. Booleans are
// written as "1" and "0" and read from any integer (non-zero is true) or "true" / "false".
// A section or key that is empty or holds "/" or "\" names no value: reads answer false and
// writes refuse.
bool ReadIniValue(const QString& file, const QString& section, const QString& key, bool& value);
bool ReadIniValue(const QString& file, const QString& section, const QString& key, int& value);
bool ReadIniValue(const QString& file, const QString& section, const QString& key, QString& value);

// Writes the value and saves the file; false when it could not be saved.
bool WriteIniValue(const QString& file, const QString& section, const QString& key, bool value);
bool WriteIniValue(const QString& file, const QString& section, const QString& key, int value);
bool WriteIniValue(const QString& file, const QString& section, const QString& key,
                   const QString& value);
// Keeps a text literal from being taken for a Boolean.
bool WriteIniValue(const QString& file, const QString& section, const QString& key,
                   const char* value);
// Removes the key and saves the file; true when the key is gone (or never was there).
bool RemoveIniValue(const QString& file, const QString& section, const QString& key);
