#pragma once

#include "platform/sheet/sheet_reader.h"

#include <QLoggingCategory>
#include <QString>

#include <cstdint>

namespace orvel {

Q_DECLARE_LOGGING_CATEGORY(lcSheet)

// Keeps one read inside its SheetReadOptions: places cells, counts what they
// take and reports progress. Every refusal throws SheetError naming the file.
class SheetBounds {
public:
    SheetBounds(const SheetReadOptions& limits, const QString& path);

    // Throws unless row and column (0-based) lie inside the sheet's limits.
    void CheckPlace(std::int64_t row, std::int64_t column) const;
    // Puts a non-empty cell into the sheet after checking its place, its text
    // and the cells the sheet would then take.
    void Put(Sheet& sheet, int row, int column, SheetCell cell);
    // Counts places taken outside a sheet (shared strings).
    void Take(std::int64_t places);
    // Throws unless the text fits in one cell.
    void CheckText(const QString& text) const;

    // The total of the work, then the work done so far; the callback hears of
    // each whole per mille once the total is set. Throws SheetCancelled when
    // it answers false.
    void SetTotal(std::int64_t total) { total_ = total; }
    void Advance(std::int64_t done);
    // As Advance, but answers false in place of throwing, for C callbacks.
    bool TryAdvance(std::int64_t done);

    const SheetReadOptions& Limits() const { return limits_; }
    const QString& Path() const { return path_; }

private:
    const SheetReadOptions& limits_;
    QString path_;
    std::int64_t places_ = 0;
    std::int64_t total_ = 0;
    std::int64_t lastShown_ = -1;
};

} // namespace orvel
