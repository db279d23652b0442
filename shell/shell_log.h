#pragma once

#include <QLoggingCategory>

namespace orvel {

// The log of the shell: what a window turned into a result code.
Q_DECLARE_LOGGING_CATEGORY(lcShell)

} // namespace orvel
