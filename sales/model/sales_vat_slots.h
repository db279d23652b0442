#pragma once

#include <array>
#include <cstdint>

namespace orvel {

// One rate of a document's VAT breakdown: the rate x 10 cut toward zero (-1 =
// empty slot), the net base and the VAT amount, in the document's currency.
struct VatSlot {
    std::int16_t key = -1;
    double net = 0;
    double vat = 0;
};

// The VAT breakdown of a sales document: ten slots keyed by rate, slot 0
// always the header rate. A document never needs more than ten rates; one
// that would is marked Overflow and its extra amounts are not recorded (the
// save refuses such a document), so nothing is ever written outside the ten.
class SalesVatSlots {
public:
    static constexpr int kSlots = 10;

    // Every slot empty, no slot used, no overflow.
    void Clear();
    // Slot 0 becomes the rate's slot and the only one used.
    void SetHeaderRate(double percent);
    // Adds to the first used slot of the rate, or opens the next slot for it.
    // False (and Overflow set, nothing added) when all ten are in use by
    // other rates.
    bool Add(double percent, double net, double vat);
    // Adds to slot 0.
    void AddToHeader(double vat, double net);
    // Multiplies net and VAT of every non-empty slot.
    void Scale(double factor);
    // Rounds every used slot's net (or VAT) to 4 decimals in place and returns
    // their sum.
    double SumBases();
    double SumAmounts();
    // The net of the 0 % slot at 4 decimals; 0 when there is none.
    double ZeroRateBase() const;

    // The key of a rate: rate x 10 cut toward zero.
    static std::int16_t KeyOf(double percent);

    std::array<VatSlot, kSlots> Slots{};
    std::int32_t Used = 0;
    bool Overflow = false;
};

} // namespace orvel
