#pragma once

#include <QLoggingCategory>

// Database failures of the store, with the service they ended.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
