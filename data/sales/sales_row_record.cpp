/*
 * Calculates the money amounts of a sales row and fills a row from an offer row. VAT percentages
 * are held in tenths, so 240 means 24 %. NetAmount and Margin return their results, while
 * CalculateTotals stores its own in members that AssignFromDataRow leaves as they were.
 */
#include "data/sales/sales_row_record.h"

#include "core/money.h"
#include "core/settings_values.h"

#include <cmath>

namespace orvel {

namespace {

// |value|, negated when negate is set.
double Signed(double value, bool negate) {
    // The value's own sign is dropped: -5 with negate false gives 5.
    return negate ? -std::fabs(value) : std::fabs(value);
}

} // namespace

double COB1Myynrivi::NetAmount() const {
    return RoundHalfAway(Maara * (Hinta - DiscountFromText(Hinta, Alennus)), 4);
}

double COB1Myynrivi::Margin() const {
    double a = NetAmount();
    // Takes VAT out of a price that includes it: with Maksalvpros 240 the divisor is 124, so 124
    // becomes 100.
    if (Sisalvpros != 0)
        a = RoundHalfAway(a * 100 / (Maksalvpros * 0.1 + 100), 4);
    const double m = std::fabs(a * Kerroin) - std::fabs(Maara * Ostohinta);
    // The margin is worked out on magnitudes and takes its sign from the quantity, where -0.004
    // rounds to zero and counts as positive.
    return RoundHalfAway(Maara, 2) >= 0 ? m : -m;
}

// Works in markkas and converts to euros at the end. It starts from Hinta each time, so repeated
// calls give the same result.
void COB1Myynrivi::CalculateTotals() {
    const bool negativeFactor = Kerroin < 0;
    UnitPriceNet = Sisalvpros != 0 ? Hinta / (Sisalvpros * 0.001 + 1) : Hinta;
    UnitPriceNet = Signed(std::fabs(Kerroin) * UnitPriceNet, negativeFactor);
    const double discount = RoundHalfAway(DiscountFromText(UnitPriceNet, Alennus), 2);
    DiscountedUnitPrice = Signed(std::fabs(UnitPriceNet) - std::fabs(discount), negativeFactor);
    RowNet = Signed(Maara * DiscountedUnitPrice, negativeFactor);
    // The purchase price is in euros, the sales prices in markkas.
    RowMargin = std::fabs(Maara) * (std::fabs(DiscountedUnitPrice) - Ostohinta * FimPerEur);
    if (negativeFactor || Maara < 0)
        RowMargin = -RowMargin;
    // The guard avoids dividing by a net sum that is zero at two decimals.
    MarginPercent = IsZeroAt(RowNet, 2) ? 0 : RowMargin / std::fabs(RowNet) * 100;
    RowVat = Signed(Maksalvpros * RowNet * 0.001, negativeFactor);
    RowGross = RowVat + RowNet;

    const int priceDecimals = Settings().SalesPriceDecimals;
    // Each amount is rounded only after conversion, so RowGross can differ by a cent from the
    // rounded RowNet plus RowVat.
    UnitPriceNet = RoundHalfAway(UnitPriceNet / FimPerEur, priceDecimals);
    DiscountedUnitPrice = RoundHalfAway(DiscountedUnitPrice / FimPerEur, priceDecimals);
    RowNet = RoundHalfAway(RowNet / FimPerEur, 2);
    RowMargin = RoundHalfAway(RowMargin / FimPerEur, 2);
    RowVat = RoundHalfAway(RowVat / FimPerEur, 2);
    RowGross = RoundHalfAway(RowGross / FimPerEur, 2);
}

void COB1Myynrivi::AssignFromDataRow(const OfferRowSource* row) {
    // A null source leaves the row unchanged.
    if (!row)
        return;
    Lista = row->RecordId;
    Rivi = row->RIVI;
    Tuoteindex = row->ProductId;
    Paiva = row->PAIVA;
    Ryhma = row->GroupCode;
    Tuotenumero = row->TUOTETUNNUS;
    Tuotenimi = row->TUOTENIMI;
    Yksikko = row->YKSIKKO;
    Maara = row->MAARA;
    Hinta = row->HINTA;
    Alennus = row->ALENNUS;
    Ostohinta = row->KATEHINTA;
    Kptili = row->AccountNumber;
    Alvkoodi = row->VatCode;
    // The row tables keep VAT percentages in tenths, cut to whole tenths.
    Sisalvpros = static_cast<std::int16_t>(row->ALVSISPROS * 10);
    Maksalvpros = static_cast<std::int16_t>(row->ALVPROS * 10);
    Kerroin = row->KERROIN;
    Kiermaksu = row->KIERMAKSU;
    // The copy must not carry the identity of an already stored sales row.
    MyynriviID = 0;
    MyynriviIDOrg = 0;
}

} // namespace orvel
