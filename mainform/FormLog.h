#pragma once

#include <QLoggingCategory>

// The TA operations form's own messages.
Q_DECLARE_LOGGING_CATEGORY(lcForm)
