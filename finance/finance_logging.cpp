/*
 * Defines the lcFinance log category under the name "orvel.finance", which logging filter rules
 * match.
 */
#include "finance/finance_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcFinance, "orvel.finance")

} // namespace orvel
