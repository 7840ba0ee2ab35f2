#pragma once

#include <QString>
#include <QtGlobal>

// The host's libraries are named as on Windows ("qnCommon.dll"); this is the file that
// stands for one on this platform ("libqnCommon.so" on Linux). Other names are kept.
QString PlatformLibraryName(const QString& library);

// The address of a function of one of the host's libraries, or null when the library or the
// function is missing. The library is loaded only from the host's install folder, by its
// full path, and stays loaded; a name with a path in it is refused.
QFunctionPointer GetLibProcAddress(const QString& library, const char* function);
