#pragma once

#include <QStringList>

// tahost from its command line to the end of its event loop; answers the exit code.
int RunTahost(const QStringList& arguments);
