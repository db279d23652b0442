#pragma once

#include <QHash>

#include <cstdint>

namespace orvel {

class TVEK1Database;

// The bit of a sales document's flags (its key row's Toiminta, its header's
// Riveja) that says its rows' purchase prices are in euros, not markkas.
inline constexpr int kEuroPurchasePriceFlag = 0x200;

// Which invoice key table speaks for a list found in both.
enum class InvoicedListsFirst : std::uint8_t { Open, Paid };

// The invoiced lists, open (MYYNSAAT) and paid (MAKSETUT), each with 1 when
// its key row carries kEuroPurchasePriceFlag, else 0; a list found in both
// takes the flag of the table first names. A key table missing from the data
// set (no invoice ever paid) is made empty first. Engine errors pass out.
QHash<std::int32_t, std::uint16_t> InvoicedListsWithEuroCost(TVEK1Database* older, InvoicedListsFirst first);

} // namespace orvel
