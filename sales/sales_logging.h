#pragma once

#include <QLoggingCategory>

namespace orvel {

// The log of the sales documents: their model, storage, stage lists, payments
// and imports.
Q_DECLARE_LOGGING_CATEGORY(lcSales)

} // namespace orvel
