#include "products/products_logging.h"

#include "core/diagnostics.h"

namespace orvel {

Q_LOGGING_CATEGORY(lcProducts, "orvel.products")

void LogProductFailure(const char* action, const QString& table) {
    qCWarning(lcProducts).noquote() << action << "failed; table" << table << ":" << CurrentExceptionText();
}

} // namespace orvel
