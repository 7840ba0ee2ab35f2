#pragma once

#include <QString>

// Where tahost finds its parts, built or installed.

// The folder of libRIviru and libqnCommon: tahost's own in a build folder, else the private
// library folder of the prefix tahost is installed in.
QString ModuleFolder(const QString& executableFolder);

// The path whose ".ini" the module reads as the settings file beside the executable:
// tahost's own in a build or portable folder it may write to; for an installed tahost or a
// read-only folder, one in the user's configuration folder, so no user's settings are
// looked for in /usr/bin.
QString ModuleSettingsPath(const QString& executablePath, const QString& configFolder);
