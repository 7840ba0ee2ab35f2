#pragma once

#include <QString>
#include <QStringList>

// The fontconfig file tahost ships beside itself (or in its share folder once installed):
// 宋体 mapped to a Simplified Chinese Song face, Chinese as every font's language.
QStringList FontAliasCandidates(const QString& executableFolder);

// Makes fontconfig's current configuration the first existing candidate followed by the
// system's own files; call before the first text is laid out. The file's path, or empty when
// none was found or it was bad (the system's configuration then stays as it was).
QString LoadFontAlias(const QStringList& candidates);

// Chinese for Qt's own windows (file and print dialogs, calendars, context menus, shortcut
// names) and zh_CN as the default locale, with the few file-dialog texts Qt's translations
// lack and the file dialogs' dates in that locale. False when Qt's zh_CN translations are
// missing; the windows then stay in English.
bool UseChineseLocale();
