#pragma once

#include "platform/ui/grid_columns.h"

#include <QString>

#include <cstdint>

namespace orvel {

// What the product pane's price columns show beside the row itself: the
// VAT code of the group whose products are shown and the list's currency.
struct ProductPanePricing {
    std::int16_t groupVatCode = 0;
    QString currencyCode = QStringLiteral("EUR");
    double currencyFactor = 1.0;
};

// The columns of the product pane of the product list. Every computed column
// names the stored fields it reads, so the grid reads those few fields of a
// row and not all of its more than fifty. pricing is read at every cell and
// must outlive the columns.
GridColumns ProductPaneColumns(const ProductPanePricing* pricing);

} // namespace orvel
