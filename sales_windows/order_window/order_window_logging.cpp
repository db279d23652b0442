/*
 * Defines the logging category through which the window's messages are filtered.
 */
#include "sales_windows/order_window/order_window_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcSalesOrderWindow, "orvel.sales.orderwindow")

} // namespace orvel
