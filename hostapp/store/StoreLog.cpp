#include "hostapp/store/StoreLog.h"

Q_LOGGING_CATEGORY(lcStore, "riviru.store")
