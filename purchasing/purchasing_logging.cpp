/*
 * Defines purchasing's log category, with every message level enabled by default.
 */
#include "purchasing/purchasing_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcPurchasing, "orvel.purchasing")

} // namespace orvel
