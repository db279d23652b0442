/*
 * Collects plain pointers to an order's rows and skips null entries, so the result can be shorter
 * than the row list.
 */
#include "printing/salesdocs/print_rows.h"

#include "sales/model/sales_order.h"

namespace orvel {

std::vector<const BC1Myynrivi*> OrderedPrintRows(const BC1Myyntila& order) {
    std::vector<const BC1Myynrivi*> rows;
    rows.reserve(order.Rows.size());
    for (const auto& row : order.Rows) {
        if (row)
            rows.push_back(row.get());
    }
    return rows;
}

} // namespace orvel
