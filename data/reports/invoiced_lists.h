#pragma once

#include <QHash>

#include <cstdint>

namespace orvel {

class TVEK1Database;

// Which invoice key table speaks for a list found in both.
enum class InvoicedListsFirst : std::uint8_t { Open, Paid };

// The invoiced lists, open (MYYNSAAT) and paid (MAKSETUT), each with 1 when
// its key row carries SalesKeyFlags::kEuroPurchasePrices, else 0; a list found in both
// takes the flag of the table first names. A key table missing from the data
// set (no invoice ever paid) is made empty first. Engine errors pass out.
QHash<std::int32_t, std::uint16_t> InvoicedListsWithEuroCost(TVEK1Database* older, InvoicedListsFirst first);

} // namespace orvel
