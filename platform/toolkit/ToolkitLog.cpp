/*
 * Defines the logging category whose name log filter rules match.
 */
#include "platform/toolkit/ToolkitLog.h"

Q_LOGGING_CATEGORY(lcToolkit, "riviru.toolkit")
