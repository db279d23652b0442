#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

namespace orvel {

// The log of core: what a catch turned into a result code.
Q_DECLARE_LOGGING_CATEGORY(lcCore)

// Inside a catch block: the text of the exception being handled ("unknown
// exception" for one that is not a std::exception). Outside one: empty.
QString CurrentExceptionText();

// A fault in the program itself, such as a field or column name that the
// table does not have: a run-time condition never causes one. It is logged and
// handed to the handler. Without a handler of its own a debug build stops the
// program there (qFatal), so the fault cannot hide behind a result code; a
// release build goes on with the result the caller gives. The test suite
// installs a handler that fails the running test.
using ProgrammingErrorHandler = std::function<void(const QString& what)>;
void ReportProgrammingError(const QString& what);
// Returns the handler it replaces; an empty handler puts the default back.
ProgrammingErrorHandler SetProgrammingErrorHandler(ProgrammingErrorHandler handler);

} // namespace orvel
