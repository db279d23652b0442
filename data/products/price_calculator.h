#pragma once

#include <QString>

namespace orvel {

// One price of a product (Hinta 1 to Hinta 6 with its code Koodi 1 to Koodi 6)
// turned into the price with and without VAT, so that a price code means the
// same on the card, in the lists, in pricing and on document rows.
//
// Codes: "+" the value is a margin percentage on the purchase price; "-" a
// discount percentage off the base price (Hinta 1); "%" the price is 0; an
// empty code, a blank or any other character: the value is the price itself,
// including VAT when the VAT code's included percentage is not zero at 2
// decimals. Both results are multiplied by factor. Nothing is rounded here.
// A margin of 100 % or more has no price: both results are 0.
class BC1HintaLaskenta {
public:
    // Percentages as percent (24.0): the VAT code's included percentage (0 =
    // its prices exclude VAT) and its rate; basePrice is Hinta 1 as stored,
    // purchasePrice Ostohinta.
    BC1HintaLaskenta(double vatIncludedPercent, double vatPercent, double basePrice, double purchasePrice);

    // code is the whole stored code text; only its first character counts.
    void Calculate(double value, const QString& code, double factor);

    double Gross() const { return gross_; }
    double Net() const { return net_; }

private:
    double vatIncludedPercent_;
    double vatPercent_;
    double basePrice_;
    double purchasePrice_;
    double gross_ = 0;
    double net_ = 0;
};

} // namespace orvel
