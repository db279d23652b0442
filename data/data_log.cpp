/*
 * Logs exceptions that a catch block swallows, and raises those caused by an unknown field to
 * programming errors. LogSwallowed is the data layer's shortcut into LogCaught, which does the
 * work for any log category.
 */
#include "data/data_log.h"

#include "core/diagnostics.h"
#include "data/log_caught.h"
#include "platform/store/store_error.h"

#include <exception>

namespace orvel {

Q_LOGGING_CATEGORY(lcData, "orvel.data")

void LogSwallowed(const char* action, const QString& table, const QString& field) {
    LogCaught(lcData, action, table, field);
}

void LogCaught(QMessageLogger::CategoryFunction category, const char* action, const QString& table,
               const QString& field) {
    const QString text = CurrentExceptionText();
    qCWarning(category).noquote() << action << "failed; table" << table << "field" << field << ":" << text;
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    // Rethrowing is how the type of the current exception is found; it is caught again right here,
    // so nothing reaches the caller.
    try {
        std::rethrow_exception(current);
    } catch (const store::StoreError& error) {
        if (error.code() == store::ErrorCode::UnknownField)
            ReportProgrammingError(QStringLiteral("%1 on table %2: %3").arg(QString::fromUtf8(action), table, text));
    } catch (...) {
        // Any other exception is logged above and is no programming error.
    }
}

} // namespace orvel
