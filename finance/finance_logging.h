#pragma once

#include <QLoggingCategory>

namespace orvel {

// The log of e-invoicing and bank payments: files that could not be written
// or read, and what the barcode and IBAN checks refused.
Q_DECLARE_LOGGING_CATEGORY(lcFinance)

} // namespace orvel
