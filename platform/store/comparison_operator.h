#pragma once

#include "platform/store/filter.h"

#include <QString>

namespace orvel::store {

// The operator of a comparison as SQL and the filter text write it: "=",
// "<>", "<", ">", "<=", ">=", "IS NULL", "IS NOT NULL".
QString ComparisonOperator(CompareOp op);

} // namespace orvel::store
