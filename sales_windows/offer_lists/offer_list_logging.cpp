/*
 * Defines the one logging category that the offer lists share.
 */
#include "sales_windows/offer_lists/offer_list_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcOfferLists, "orvel.sales.offerlists")

} // namespace orvel
