#pragma once

#include <QLoggingCategory>

namespace orvel {

// The log of the customer and supplier windows: what a window caught and
// turned into a result code or an empty answer.
Q_DECLARE_LOGGING_CATEGORY(lcParties)

} // namespace orvel
