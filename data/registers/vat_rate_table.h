#pragma once

#include <array>

namespace orvel {

// The two percentages of one VAT code, in percent (24.0, not 0.24).
struct VatRate {
    // VAT payable on a price (ALVPROS / 100).
    double vatPercent = 0.0;
    // VAT already included in prices of the code (ALVSISPROS / 100); 0 = net prices.
    double includedPercent = 0.0;
};

// VAT codes that have an entry: 0 to 9.
inline constexpr int kVatRateEntries = 10;

// The process-wide VAT rates by code, filled at start-up by
// TO4Alvkoodi::LoadVatRateTable. An entry without a live code holds zeros, so
// such a code computes with no VAT. Index only with a checked code, or read
// through VatRateOf.
extern std::array<VatRate, kVatRateEntries> VatRateTable;

// True for the codes that have an entry.
constexpr bool HasVatRateEntry(int code) {
    return code >= 0 && code < kVatRateEntries;
}

// The entry of the code; zeros for a code outside 0..9 (such a code has no rate).
VatRate VatRateOf(int code);

// Zeroes every entry (the main window's start, the VAT-rate change tool before it reloads).
void ClearVatRateTable();

} // namespace orvel
