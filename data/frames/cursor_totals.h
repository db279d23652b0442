#pragma once

#include "platform/store/cursor.h"

#include <QString>

#include <cstdint>

namespace orvel {

// A list's total made by the engine in one statement over the rows inside the
// cursor's range and filter: a list of 100,000 rows is totalled in the time of
// one of ten, and the cursor neither moves nor reads a row.
struct RoundedTotal {
    // The sum in whole cents of each row's value rounded to cents first,
    // halves away from zero, as RoundHalfAway(x, 2) rounds it (the same
    // multiplication, addition of a half and truncation, in doubles); a null
    // counts 0. Added as whole numbers, so no row's cent is lost to the order
    // of the additions.
    std::int64_t cents = 0;
    // Rows whose flags field lacks the flag bit (a null counts as no flags);
    // 0 when no flag was asked about.
    std::int64_t rowsWithoutFlag = 0;

    double Euros() const { return static_cast<double>(cents) / 100.0; }
};

// field and flagsField name columns of the cursor's table (any case).
// Throws StoreError: UnknownField for a column the table lacks, and the
// engine's errors.
RoundedTotal SumRoundedCents(store::Cursor& cursor, const QString& field, const QString& flagsField = {},
                             std::int64_t flag = 0);

} // namespace orvel
