/*
 * Estimates the pixel width a grid needs from its column widths, a fixed allowance and a small
 * factor.
 */
#include "core/grid_width.h"

#include <cmath>

namespace orvel {

namespace {

constexpr int kGridAllowance = 34; // borders and the row indicator
constexpr double kGridFactor = 1.0085;

} // namespace

int GetGridFitWidth(const QList<int>& columnWidths, int count) {
    const qsizetype columns =
        count <= 0 || count > columnWidths.size() ? columnWidths.size() : static_cast<qsizetype>(count);
    long long sum = 0;
    for (qsizetype i = 0; i < columns; ++i) {
        if (columnWidths.at(i) > 0)
            sum += columnWidths.at(i);
    }
    // Widths 100, 0 and 50 add up to 150; 184 * 1.0085 is 185.564, so the result is 185.
    return static_cast<int>(std::trunc((sum + kGridAllowance) * kGridFactor));
}

} // namespace orvel
