#pragma once

#include <QLoggingCategory>

namespace orvel {

// The shell's log: menu commands, window registrations and the failures the
// menu turns into messages.
Q_DECLARE_LOGGING_CATEGORY(lcShell)

} // namespace orvel
