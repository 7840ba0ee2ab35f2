#pragma once

#include "hostapp/app/HostOptions.h"

#include <QStringList>

#include <optional>

// Reads the command line before any window object exists, so help, version and a bad
// option need no display. Nothing to run gives no options and the exit code.
std::optional<HostOptions> ReadCommandLine(const QStringList& arguments, int& exitCode);

// tahost from its options to the end of its event loop; needs the QApplication.
int RunTahost(const HostOptions& options);
