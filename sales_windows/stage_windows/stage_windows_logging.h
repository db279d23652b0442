#pragma once

#include <QLoggingCategory>

namespace orvel {

// The stage windows and their runs.
Q_DECLARE_LOGGING_CATEGORY(lcSalesStages)

} // namespace orvel
