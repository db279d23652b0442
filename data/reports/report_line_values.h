#pragma once

#include "platform/store/connection.h"

#include <cstddef>
#include <functional>
#include <span>

namespace orvel {

class TDR3Raportti;

// Writes lines made in memory into table's work table by INSERT ... SELECT
// over bound VALUES of only the columns they set (the others get the work
// table's defaults), a few lines a statement kept prepared. A statement of
// few columns parses in a fraction of the time one naming every column of
// every line takes. valuesOf appends line's values in the order of columns.
void InsertReportLines(TDR3Raportti& table, std::span<const char* const> columns, std::size_t lines,
                       const std::function<void(std::size_t line, store::Params& values)>& valuesOf);

} // namespace orvel
