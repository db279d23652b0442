#pragma once

#include <cstdint>
#include <optional>

namespace orvel {

// The prices of an arrival row, whose Hinta is the total of the row: the
// editor keeps a unit price only to compute that total from the quantity.

// Leaving the quantity: the row total is quantity x unit price at 2 decimals.
double ArrivalRowTotal(double quantity, double unitPrice);

// Leaving the total (and loading a row): the unit price is total / quantity at
// priceDecimals; none when the quantity is zero at 2 decimals, and the unit
// price then stays as it was.
std::optional<double> ArrivalUnitPrice(double total, double quantity, int priceDecimals);

// A typed VAT percentage as the rows keep it: in whole tenths, the fraction
// beyond them cut off (24 -> 24.0, 25.55 -> 25.5).
double VatPercentInTenths(double percent);

} // namespace orvel
