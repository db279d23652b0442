#pragma once

#include <QLoggingCategory>

namespace orvel {

// The shell's log: menu commands, window registrations, the failures the menu
// turns into messages and what a window turned into a result code.
Q_DECLARE_LOGGING_CATEGORY(lcShell)

} // namespace orvel
