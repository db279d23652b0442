/*
 * Defines the logging category that the stage windows write to.
 */
#include "sales_windows/stage_windows/stage_windows_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcSalesStages, "orvel.sales.stages")

} // namespace orvel
