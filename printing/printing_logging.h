#pragma once

#include <QLoggingCategory>

namespace orvel {

// The log of document printing: layouts and register rows that could not be
// read while a document was laid out.
Q_DECLARE_LOGGING_CATEGORY(lcPrinting)

} // namespace orvel
