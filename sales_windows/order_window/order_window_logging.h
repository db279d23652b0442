#pragma once

#include <QLoggingCategory>

namespace orvel {

// The log of the sales order window and its dialogs.
Q_DECLARE_LOGGING_CATEGORY(lcSalesOrderWindow)

} // namespace orvel
