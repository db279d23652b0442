#pragma once

#include <QLoggingCategory>
#include <QString>

namespace orvel {

// For a catch block that does not rethrow: logs the exception being handled
// on the given category (the catching library's own), with what was being
// done, on which table and field (either may be empty). An unknown field or
// column is a programming error (ReportProgrammingError), not a failed read
// or write, and is reported as one. LogSwallowed is this on the data layer's
// category.
void LogCaught(QMessageLogger::CategoryFunction category, const char* action, const QString& table,
               const QString& field = QString());

} // namespace orvel
