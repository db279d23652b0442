/*
 * Computes the amounts of report rows from stored sales rows, purchase rows and sales document
 * headers, and adds such rows into summed lines. The Fill methods round along the way, and later
 * steps build on the rounded results. The summing methods add quantities and nets first and derive
 * prices and percentages from the totals. Sales amounts are worked out in markkas and turned into
 * euros last. A ratio whose divisor is zero at cents is skipped and its member keeps its old
 * value, so a row is best cleared before it is filled.
 */
#include "data/reports/report_row.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/purchases/purchase_row_record.h"
#include "data/reports/report_work_table.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"

#include <cmath>

namespace orvel {

namespace {

double RoundedToCents(double x) {
    return RoundHalfAway(x, 2);
}

} // namespace

void DO3Raportti::Clear() {
    // Report rows have no record ids; TILA and VERSIO are left to the caller.
    RaporttiDeclaration().Clear(*this);
}

void DO3Raportti::Assign(const DA3OrvelObj* source) {
    RaporttiDeclaration().Assign(*this, source);
}

void DO3Raportti::AddAmounts(const DO3Raportti* other, std::uint16_t flags) {
    if (other == nullptr)
        return;
    if (flags & AddLaskusumma)
        LASKUSUMMA += other->LASKUSUMMA;
    if (flags & AddAlvosuus)
        ALVOSUUS += other->ALVOSUUS;
    if (flags & AddSumma1)
        SUMMA1 += other->SUMMA1;
    if (flags & AddSumma2)
        SUMMA2 += other->SUMMA2;
    if (flags & AddSumma3)
        SUMMA3 += other->SUMMA3;
    if (flags & AddSumma4)
        SUMMA4 += other->SUMMA4;
    if (flags & AddSumma5)
        SUMMA5 += other->SUMMA5;
    if (flags & AddSumma6)
        SUMMA6 += other->SUMMA6;
    if (flags & AddLuku1)
        LUKU1 += other->LUKU1;
    if (flags & AddLuku2)
        LUKU2 += other->LUKU2;
    if (flags & AddLuku3)
        LUKU3 += other->LUKU3;
}

void DO3Raportti::AddToSummedSalesLine(const DO3Raportti& row) {
    AddAmounts(&row, AddSumma1 | AddSumma4 | AddSumma5);
    // The mean is weighted by quantity: 2 at 10 and 3 at 20 give 80 / 5 = 16, not 15.
    if (!IsZeroAt(SUMMA1, 2))
        SUMMA2 = SUMMA4 / SUMMA1;
    SUMMA3 = SUMMA2;
    if (!IsZeroAt(SUMMA4, 2))
        SUMMA6 = SUMMA5 / SUMMA4 * 100;
}

void DO3Raportti::AddToSummedPurchaseLine(const DO3Raportti& row) {
    AddAmounts(&row, AddSumma1 | AddSumma4);
    if (!IsZeroAt(SUMMA1, 2))
        SUMMA3 = SUMMA4 / SUMMA1;
}

void DO3Raportti::FillFromSalesRow(const COB1Myynrivi& row, std::uint16_t euroCost) {
    const double multiplier = std::fabs(row.Kerroin);
    const bool credit = row.Kerroin < 0;
    const auto sign = [credit](double x) { return credit ? -x : x; };

    SUMMA1 = row.Maara;
    // Sisalvpros is in tenths of a per cent here: 240 takes a price of 124 down to 100.
    const double price = row.Sisalvpros == 0 ? row.Hinta : row.Hinta / (0.001 * row.Sisalvpros + 1);
    SUMMA2 = RoundedToCents(sign(multiplier * std::fabs(price) - multiplier * row.Kiermaksu));
    const double discount = RoundedToCents(DiscountFromText(SUMMA2, row.Alennus));
    SUMMA3 = RoundedToCents(sign(std::fabs(SUMMA2) - std::fabs(discount)));
    SUMMA4 = RoundedToCents(sign(std::fabs(SUMMA1 * SUMMA3)));

    // A document kept in euros stores euro purchase prices beside markka
    // sales prices; the margin compares both in markkas.
    const double cost = euroCost != 0 ? row.Ostohinta * FimPerEur : row.Ostohinta;
    // Worked out on magnitudes and negated once, so a credit row with a negative quantity is not
    // turned positive again. Quantity 2, net price 100 and cost 60 give 80, which is 40 per cent
    // of the net 200; as a credit, -80 and -40 per cent.
    double margin = std::fabs(SUMMA1) * (std::fabs(SUMMA3) - cost);
    if (credit || row.Maara < 0)
        margin = -margin;
    SUMMA5 = RoundedToCents(margin);
    if (!IsZeroAt(SUMMA4, 2))
        SUMMA6 = SUMMA5 / std::fabs(SUMMA4) * 100;
    SUMMA6 = RoundedToCents(SUMMA6);

    // Each amount is converted and rounded by itself, so net price times quantity can miss the net
    // by a cent: 100 markkas become 16.82 euros, but ten of them 168.19.
    SUMMA2 = RoundedToCents(SUMMA2 / FimPerEur);
    SUMMA3 = RoundedToCents(SUMMA3 / FimPerEur);
    SUMMA4 = RoundedToCents(SUMMA4 / FimPerEur);
    SUMMA5 = RoundedToCents(SUMMA5 / FimPerEur);
}

void DO3Raportti::FillFromPurchaseRow(const COB1Ostorivi& row) {
    const int decimals = Settings().PurchasePriceDecimals;
    const auto price = [decimals](double x) { return RoundHalfAway(x, decimals); };
    const auto sign = [&row](double x) { return row.Kerroin < 0 ? -x : x; };

    SUMMA1 = row.Maara;
    // Sisalvpros is in whole per cents here, unlike in a sales row: 24 divides by 1.24.
    const double p = IsZeroAt(row.Sisalvpros, 2) ? row.Hinta : row.Hinta / (0.01 * row.Sisalvpros + 1);
    SUMMA2 = price(sign(std::fabs(p)));
    const double discount = price(DiscountFromText(SUMMA2, row.Alennus));
    SUMMA3 = price(sign(std::fabs(SUMMA2) - std::fabs(discount)));
    SUMMA4 = RoundedToCents(sign(std::fabs(SUMMA1 * SUMMA3)));
}

void DO3Raportti::FillFromSalesDocument(const COB1Myyntila& header) {
    LASKUTUSKURSSI = RoundHalfAway(header.Laskutuskurssi, 5);
    // With a rate of 0 both members keep what the row held and are still converted below.
    if (!IsZeroAt(LASKUTUSKURSSI, 5)) {
        ALVOSUUS = header.Alvosuus * LASKUTUSKURSSI;
        LASKUSUMMA = header.Tilausyht * LASKUTUSKURSSI;
    }
    ALVOSUUS = RoundedToCents(ALVOSUUS / FimPerEur);
    LASKUSUMMA = RoundedToCents(LASKUSUMMA / FimPerEur);
    // The margin is stored in markkas without the exchange rate.
    SUMMA1 = RoundedToCents(header.Katemk / FimPerEur);
    // Subtracted after both are rounded, so net and VAT add up to the rounded total: 208.55 less
    // 40.37 leaves 168.18.
    LASKUSUMMA -= ALVOSUUS;
}

} // namespace orvel
