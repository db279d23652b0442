#pragma once

#include <QLoggingCategory>

namespace orvel {

// The log of purchasing: purchase orders and their saves.
Q_DECLARE_LOGGING_CATEGORY(lcPurchasing)

} // namespace orvel
