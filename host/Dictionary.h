#pragma once

#include <QStringList>

// Pick lists from the host's named dictionaries ("用户账套", "用户列表", "销售商编码", ...),
// through "FillDictionaryToItems" of the host's common library, looked up on every call.
// Without the library the lists stay as they were and the answer is 0.
//
// Codes and names are parallel; either list may be null. When entries came and names show
// their codes, name i reads "code_name" ("3_演示"). Without a flag names show their codes
// exactly for the account-book dictionaries "用户账套", "基金账套" and "管理账套".
int FillDictionary(const QString& name, QStringList* codes, QStringList* names);
int FillDictionary(const QString& name, QStringList* codes, QStringList* names, bool showCode);

// The database server's date and time as an OLE day number ("GetDatabaseDate" of the common
// library), or the local clock's when the library does not offer it.
double DatabaseDate();

// The default date of new records: the database date plus "AccountDateStep" of section
// "SysInfo" in the settings file beside the host executable (0 when absent), as a whole-day
// OLE day number.
double BusinessDate();

// The settings file beside the host executable: its path with the extension replaced by
// ".ini" ("tahost.exe" -> "tahost.ini", "tahost" -> "tahost.ini").
QString HostSettingsFile();
