#pragma once

#include <QString>

#include <array>

namespace orvel {

// The two percentages of one VAT code, in percent (24.0, not 0.24).
struct VatRate {
    // VAT payable on a price (ALVPROS / 100).
    double vatPercent = 0.0;
    // VAT already included in prices of the code (ALVSISPROS / 100); 0 = net prices.
    double includedPercent = 0.0;
    // False for a code the VAT register does not hold: its zeros are no rate,
    // and nothing may be sold with it.
    bool inRegister = true;
};

// VAT codes that have an entry: 0 to 9.
inline constexpr int kVatRateEntries = 10;

// The process-wide VAT rates by code, filled at start-up by
// TO4Alvkoodi::LoadVatRateTable and again after every save of a VAT code. An
// entry without a live code holds zeros and is marked as not in the register.
// Index only with a checked code, or read through VatRateOf.
extern std::array<VatRate, kVatRateEntries> VatRateTable;

// True for the codes that have an entry.
constexpr bool HasVatRateEntry(int code) {
    return code >= 0 && code < kVatRateEntries;
}

// The entry of the code; zeros, not in the register, for a code outside 0..9.
VatRate VatRateOf(int code);

// True when the register held a live row of the code at the last load.
bool VatCodeInRegister(int code);

// The refusal of a sales row whose VAT code the register does not hold.
QString VatCodeNotInRegisterText(int code);

// Zeroes every entry and marks it as not in the register (the main window's
// start, the VAT-rate change tool and every VAT-code save before they reload).
void ClearVatRateTable();

} // namespace orvel
