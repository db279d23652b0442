/*
 * Defines the log category that Qt's logging rules address as orvel.store.
 */
#include "platform/store/store_logging.h"

Q_LOGGING_CATEGORY(lcStore, "orvel.store")
