#pragma once

#include <QLoggingCategory>
#include <QString>

namespace orvel {

// The log of the data layer.
Q_DECLARE_LOGGING_CATEGORY(lcData)

// For a catch block that does not rethrow: logs the exception being handled
// with what was being done, on which table and field (either may be empty).
// An unknown field or column is a programming error (ReportProgrammingError),
// not a failed read or write, and is reported as one.
void LogSwallowed(const char* action, const QString& table, const QString& field = QString());

} // namespace orvel
