/*
 * Defines the logging category object behind the lcRegisters warnings.
 */
#include "registers/registers_log.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcRegisters, "orvel.registers")

} // namespace orvel
