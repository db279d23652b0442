#pragma once

#include <QLoggingCategory>
#include <QString>

namespace orvel {

// The log of the product windows and the row lookup.
Q_DECLARE_LOGGING_CATEGORY(lcProducts)

// For a catch block that does not rethrow: logs the exception being handled
// with what was being done and on which table and field (LogCaught).
void LogProductFailure(const char* action, const QString& table = {}, const QString& field = {});

} // namespace orvel
