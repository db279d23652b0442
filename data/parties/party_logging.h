#pragma once

#include <QLoggingCategory>

namespace orvel {

// Failures of the party tables that are turned into a result code.
Q_DECLARE_LOGGING_CATEGORY(lcParties)

} // namespace orvel
