/*
 * Turns the exception being handled into text, and passes programming errors to the log and then
 * to one replaceable handler shared by the whole program.
 */
#include "core/diagnostics.h"

#include <exception>
#include <utility>

namespace orvel {

Q_LOGGING_CATEGORY(lcCore, "orvel.core")

namespace {

ProgrammingErrorHandler& Handler() {
    // Built on first use, so a call made while other static objects are still being set up finds
    // it ready.
    static ProgrammingErrorHandler handler;
    return handler;
}

} // namespace

QString CurrentExceptionText() {
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return QString();
    try {
        // An exception_ptr does not show its type; throwing it again lets the catch clauses sort
        // it out.
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        // Not a std::exception: there is no text to give; the caller logs this one.
        return QStringLiteral("unknown exception");
    }
}

void ReportProgrammingError(const QString& what) {
    qCCritical(lcCore).noquote() << "programming error:" << what;
    if (Handler()) {
        Handler()(what);
        return;
    }
#ifndef NDEBUG
    qFatal("programming error: %s", qPrintable(what));
#endif
}

ProgrammingErrorHandler SetProgrammingErrorHandler(ProgrammingErrorHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace orvel
