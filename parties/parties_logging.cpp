/*
 * Defines the lcParties log category, which filter rules address as orvel.parties.
 */
#include "parties/parties_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcParties, "orvel.parties")

} // namespace orvel
