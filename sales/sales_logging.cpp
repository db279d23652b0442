/*
 * Defines the log category that the sales code writes its messages through.
 */
#include "sales/sales_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcSales, "orvel.sales")

} // namespace orvel
