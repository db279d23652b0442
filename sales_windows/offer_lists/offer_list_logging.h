#pragma once

#include <QLoggingCategory>

namespace orvel {

// The log of the offer lists and the orders made from offers.
Q_DECLARE_LOGGING_CATEGORY(lcOfferLists)

} // namespace orvel
