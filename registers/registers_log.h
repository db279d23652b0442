#pragma once

#include <QLoggingCategory>

namespace orvel {

// The logging category of the settings dialogs and code registers.
Q_DECLARE_LOGGING_CATEGORY(lcRegisters)

} // namespace orvel
