#pragma once

#include <QString>

#include <optional>

// The host's own settings file (INI). It also holds the form's settings section and the
// installation's SM4 key, so it is kept readable by its owner only.

// The default settings file: tahost.ini in the user's configuration folder.
QString DefaultSettingsFile();

// The installation's SM4 key from the settings file. On the first start (no key yet) a
// random key is created and saved. A stored key that is not 16 letters or digits is an
// error and is left as it is: the encrypted parameters of the databases depend on it.
std::optional<QString> LoadInstallationKey(const QString& settingsFile, QString& error);
// The key the settings file holds: none (and no error) when it holds none yet; an invalid
// stored key is an error. Writes nothing.
std::optional<QString> StoredInstallationKey(const QString& settingsFile, QString& error);
// Saves a new key into the settings file, which is kept readable by its owner only.
bool SaveInstallationKey(const QString& settingsFile, const QString& key, QString& error);

// True for a key of 16 ASCII letters or digits.
bool IsInstallationKey(const QString& key);
