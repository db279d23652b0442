/*
 * Defines the log category of the products and sends LogProductFailure's reports to it.
 */
#include "products/products_logging.h"

#include "data/log_caught.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcProducts, "orvel.products")

void LogProductFailure(const char* action, const QString& table, const QString& field) {
    LogCaught(lcProducts, action, table, field);
}

} // namespace orvel
