/*
 * Defines the shell's log category, which logging rules address as orvel.shell.
 */
#include "shell/startup/shell_logging.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcShell, "orvel.shell")

} // namespace orvel
