/*
 * Defines the Qt logging category through which printing code reports, named "orvel.printing".
 */
#include "printing/printing_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcPrinting, "orvel.printing")

} // namespace orvel
