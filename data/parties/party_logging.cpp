/*
 * Defines the logging category whose name filter rules can address.
 */
#include "data/parties/party_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcParties, "orvel.data.parties")

} // namespace orvel
