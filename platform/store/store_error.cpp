#include "platform/store/store_error.h"

namespace orvel::store {

StoreError::StoreError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

} // namespace orvel::store
