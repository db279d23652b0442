/*
 * Collects net and VAT amounts per rate in a fixed array whose first Used slots are live. Call
 * Clear and SetHeaderRate before adding amounts, because slot 0 is reserved for the header rate
 * and AddToHeader writes to it unchecked.
 */
#include "sales/model/sales_vat_slots.h"

#include "core/money.h"

namespace orvel {

std::int16_t SalesVatSlots::KeyOf(double percent) {
    // Integer keys avoid comparing doubles: 25.5 becomes 255.
    return static_cast<std::int16_t>(percent * 10);
}

void SalesVatSlots::Clear() {
    Slots.fill(VatSlot{});
    Used = 0;
    Overflow = false;
}

void SalesVatSlots::SetHeaderRate(double percent) {
    // Sets the key alone; amounts already in slot 0 stay.
    Slots[0].key = KeyOf(percent);
    Used = 1;
}

bool SalesVatSlots::Add(double percent, double net, double vat) {
    const std::int16_t key = KeyOf(percent);
    for (int i = 0; i < Used; ++i) {
        VatSlot& slot = Slots[static_cast<std::size_t>(i)];
        if (slot.key == key) {
            slot.net += net;
            slot.vat += vat;
            return true;
        }
    }
    // Checked after the search, so a rate that already has a slot still accumulates when the array
    // is full.
    if (Used >= kSlots) {
        Overflow = true;
        return false;
    }
    Slots[static_cast<std::size_t>(Used)] = {key, net, vat};
    ++Used;
    return true;
}

void SalesVatSlots::AddToHeader(double vat, double net) {
    Slots[0].net += net;
    Slots[0].vat += vat;
}

void SalesVatSlots::Scale(double factor) {
    for (VatSlot& slot : Slots) {
        if (slot.key >= 0) {
            slot.net *= factor;
            slot.vat *= factor;
        }
    }
}

double SalesVatSlots::SumBases() {
    double sum = 0;
    for (int i = 0; i < Used; ++i) {
        VatSlot& slot = Slots[static_cast<std::size_t>(i)];
        // The rounded value is stored back, so the returned sum matches the slots.
        slot.net = RoundHalfAway(slot.net, 4);
        sum += slot.net;
    }
    return sum;
}

double SalesVatSlots::SumAmounts() {
    double sum = 0;
    for (int i = 0; i < Used; ++i) {
        VatSlot& slot = Slots[static_cast<std::size_t>(i)];
        slot.vat = RoundHalfAway(slot.vat, 4);
        sum += slot.vat;
    }
    return sum;
}

double SalesVatSlots::ZeroRateBase() const {
    for (int i = 0; i < Used; ++i) {
        const VatSlot& slot = Slots[static_cast<std::size_t>(i)];
        // Rates below 0.1 % also have key 0.
        if (slot.key == 0)
            return RoundHalfAway(slot.net, 4);
    }
    return 0;
}

} // namespace orvel
