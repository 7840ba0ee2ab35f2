#pragma once

#include <QLoggingCategory>

// Controls that leave out what the host gave them say so here.
Q_DECLARE_LOGGING_CATEGORY(lcToolkit)
