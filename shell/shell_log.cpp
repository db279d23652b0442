/*
 * Defines the shell's logging category once for the whole program.
 */
#include "shell/shell_log.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcShell, "orvel.shell")

} // namespace orvel
