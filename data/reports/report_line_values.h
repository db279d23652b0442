#pragma once

#include "platform/store/connection.h"
#include "platform/store/filter.h"
#include "platform/store/schema.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace orvel {

class TDR3Raportti;

// The values of a statement's lines, bound to its placeholders in the order
// they are given: no list of values is built and copied for the statement.
// Each value is stored as the cursor stores it in its column
// (store::CoerceToColumn: an empty text and a date of 0 as null, a text cut
// to its size), columns giving the columns of one line in order.
class ReportLineValues {
public:
    ReportLineValues(store::Statement& statement, const std::vector<const store::ColumnDef*>& columns)
        : statement_(statement), columns_(columns) {}
    ReportLineValues& operator<<(const store::Value& value) {
        const store::ColumnDef& column = *columns_[static_cast<std::size_t>(bound_) % columns_.size()];
        statement_.Bind(++bound_, store::CoerceToColumn(value, column));
        return *this;
    }

private:
    store::Statement& statement_;
    const std::vector<const store::ColumnDef*>& columns_;
    int bound_ = 0;
};

// Writes lines made in memory into table's work table by INSERT ... SELECT
// over bound VALUES of only the columns they set (the others get the work
// table's cleared values, as ReportInsert writes them), linesPerStatement lines a statement kept prepared (the
// last of fewer). A statement of few columns parses in a fraction of the
// time one naming every column of every line takes; a few lines a statement
// suit a few hundred lines, where parsing a long one costs more than its
// lines, and more a statement suit tens of thousands. valuesOf gives line's
// values in the order of columns. The default suits a few dozen to a few
// hundred lines written into a work table made anew for the build, where
// every statement is parsed again.
void InsertReportLines(TDR3Raportti& table, std::span<const char* const> columns, std::size_t lines,
                       const std::function<void(std::size_t line, ReportLineValues& values)>& valuesOf,
                       std::size_t linesPerStatement = 4);

} // namespace orvel
