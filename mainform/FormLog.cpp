#include "mainform/FormLog.h"

Q_LOGGING_CATEGORY(lcForm, "riviru.form")
