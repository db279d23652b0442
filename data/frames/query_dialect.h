#pragma once

#include "platform/store/dialect.h"

namespace orvel {

class OlderQuery;

// The dialect of the connection an older query's session runs on, for the
// parts of a statement that differ by engine. Throws StoreError (TableClosed)
// for a session that is not open.
const store::Dialect& DialectOf(const OlderQuery& query);

} // namespace orvel
