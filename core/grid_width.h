#pragma once

#include <QList>

namespace orvel {

// Width in pixels that shows a grid's columns: over the first count column
// widths (0, or more than there are, means all) the sum of the widths above 0
// (hidden columns count 0 or less), plus 34, times 1.0085, truncated.
int GetGridFitWidth(const QList<int>& columnWidths, int count);

} // namespace orvel
