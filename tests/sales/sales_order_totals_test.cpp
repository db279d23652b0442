/*
 * CalcTotals works out an order's total, VAT breakdown, discounts, surcharges, rounding and margin
 * from its rows, header, customer and the global settings, and writes the results back into the
 * order. The tests set those inputs, call it with an old and a new state, and compare the fields
 * with sums worked out by hand or by formula. Amounts in the settings are in markkas and are
 * divided by the order's rate. The last tests cover the sum stored in the key, the cash discount
 * and Clear.
 */
#include "core/money.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_finance.h"
#include "sales/model/sales_order.h"
#include "tests/sales/sales_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using SalesTotals = test::SalesFixture;

// The delivery costs include VAT at the header's rate: 12.40 is 10 net and 2.40 VAT. They join the
// 24 % row in one slot, giving 110 and 26.40.
TEST_F(SalesTotals, RowsAtTwoRatesAndDeliveryCosts) {
    BC1Myyntila order;
    order.Alvpros = 24;
    order.Toimkulut = 12.40;
    AddRow(order, 0, 240, 100, 1);
    AddRow(order, 0, 0, 50, 1);
    AddComment(order, QStringLiteral("ei laskettava"));
    AddRow(order, 0, 140, 10, 0.004); // zero at 2 decimals: no slot of its own

    EXPECT_EQ(order.CalcTotals(0, 30), 0);
    // The exact sum is 186.4456 and the total is rounded to 186.45, hence the wider tolerance.
    EXPECT_NEAR(order.Tilausyht, 124 + 50 + 12.40 + 0.0456, 0.005);
    ASSERT_EQ(order.VatSlots.Used, 2);
    EXPECT_EQ(order.VatSlots.Slots[0].key, 240);
    EXPECT_NEAR(order.VatSlots.Slots[0].net, 110, 1e-9) << "the rows at 24 % and the delivery costs";
    EXPECT_NEAR(order.VatSlots.Slots[0].vat, 26.40, 1e-9);
    EXPECT_EQ(order.VatSlots.Slots[1].key, 0);
    EXPECT_NEAR(order.Eialvyht, 50, 1e-9);
    EXPECT_NEAR(order.Alvosuus, 26.40, 1e-9);
    // The small row has no slot, but its 0.04 still counts here: 100 + 50 + 0.04.
    EXPECT_NEAR(order.RowsNetTotal, 150.04, 1e-9);
}

TEST_F(SalesTotals, InvoiceDiscountsOfTheCustomer) {
    struct Case {
        const char* what;
        double d1, d2;
        std::int16_t combining;
        std::uint8_t interest;
        double alennus1, alennus2, total;
    };
    // The second discount is taken from what the first one leaves: 10 % of 1000 is 100, 5 % of 900
    // is 45, and 855 remains. In the last two cases the 7 and 8 already in the header stay as they
    // are and are not taken off the total.
    const Case cases[] = {
        {"10 % and 5 %", 10, 5, 0, 0, 100, 45, 855},
        {"negative discount counts as none", -10, 5, 0, 0, 0, 50, 950},
        {"interest invoice keeps them", 10, 5, 0, 1, 7, 8, 1000},
        {"combining mode 5 keeps them", 10, 5, 5, 0, 7, 8, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BC1Myyntila order;
        order.InvoicingCustomer->LASKUAL1PROS = c.d1;
        order.InvoicingCustomer->LASKUAL2PROS = c.d2;
        order.InvoicingCustomer->RIVIYHDIS = c.combining;
        order.InterestInvoice = c.interest;
        order.Alennus1 = 7;
        order.Alennus2 = 8;
        BC1Myynrivi& row = AddRow(order, 240, 240, 1000, 1);
        order.CalcTotals(0, 40);
        EXPECT_NEAR(order.Alennus1, c.alennus1, 1e-9);
        EXPECT_NEAR(order.Alennus2, c.alennus2, 1e-9);
        EXPECT_NEAR(order.Tilausyht, c.total, 1e-9);
        const double scale = c.total / 1000;
        // 806.4516 is 1000 / 1.24. The discounts shrink net and VAT in the same proportion as the
        // total.
        EXPECT_NEAR(order.VatSlots.Slots[0].net, 806.4516 * scale, 1e-4);
        EXPECT_NEAR(order.Alvosuus, RoundHalfAway(193.5484 * scale, 2), 1e-9);
        // The row's markka factor carries both discounts whether or not the header shows them.
        const double k = FimPerEur * (100 - RoundHalfAway(c.d1, 2)) / 100 * (100 - RoundHalfAway(c.d2, 2)) / 100;
        // A negative discount is not cut to zero here: -10 and 5 give FimPerEur * 1.10 * 0.95,
        // although the header shows no first discount.
        EXPECT_NEAR(row.Kerroin, k, 1e-12);
    }
}

TEST_F(SalesTotals, SmallInvoiceSurcharge) {
    // Dividing by a euro order's rate turns these into a limit of 50 and a surcharge of 5. A
    // markka order has rate 1, so its surcharge stays at 5 * FimPerEur, about 29.73.
    Settings().SmallInvoiceLimit = 50 * FimPerEur; // markkas
    Settings().SmallInvoiceSurcharge = 5 * FimPerEur;
    struct Case {
        const char* what;
        const char* currency = "EUR";
        double rate = FimPerEur;
        double price = 20;
        bool customerFlag = true;
        std::int16_t kind = 0;
        int newState = 40;
        std::int16_t toiminta = 0;
        std::uint8_t interest = 0;
        double surcharge = 5;
    };
    // The first case meets every condition for the surcharge. Each of the last eight changes one
    // thing, and that alone is enough to drop it.
    const Case cases[] = {
        {"euro order below the limit"},
        {"order without a currency", ""},
        {"old markka order", "FIM", 1.0, 20, true, 0, 40, 0, 0, 5 * FimPerEur},
        {"foreign currency", "USD", 5.0, 20, true, 0, 40, 0, 0, 0},
        {"above the limit", "EUR", FimPerEur, 60, true, 0, 40, 0, 0, 0},
        {"customer without the surcharge", "EUR", FimPerEur, 20, false, 0, 40, 0, 0, 0},
        {"cash invoice", "EUR", FimPerEur, 20, true, 1, 40, 0, 0, 0},
        {"saved as paid", "EUR", FimPerEur, 20, true, 0, 210, 0, 0, 0},
        {"from back orders", "EUR", FimPerEur, 20, true, 0, 40, 0x400, 0, 0},
        {"interest invoice", "EUR", FimPerEur, 20, true, 0, 40, 0, 1, 0},
        {"negative total", "EUR", FimPerEur, -20, true, 0, 40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BC1Myyntila order;
        order.Valuutta = QString::fromUtf8(c.currency);
        order.Laskutuskurssi = c.rate;
        order.InvoicingCustomer->Flags.SmallInvoiceSurcharge = c.customerFlag;
        order.Key.Laskulaji = c.kind;
        order.Key.Toiminta = c.toiminta;
        order.InterestInvoice = c.interest;
        AddRow(order, 240, 240, c.price, 1);
        order.CalcTotals(0, c.newState);
        EXPECT_NEAR(order.Laskutuslisa, c.surcharge, 1e-9);
        EXPECT_NEAR(order.Tilausyht, RoundHalfAway(c.price + c.surcharge, 2), 1e-9);
    }

    // A zero rate is taken as 1 before the settings are divided by it.
    BC1Myyntila zeroRate;
    zeroRate.Laskutuskurssi = 0;
    AddRow(zeroRate, 240, 240, 20, 1);
    zeroRate.CalcTotals(0, 40);
    EXPECT_EQ(zeroRate.Laskutuskurssi, 1.0);
    EXPECT_NEAR(zeroRate.Laskutuslisa, 5 * FimPerEur, 1e-9);
}

// Costs entered as positive amounts are turned negative to match the credited row: -124 - 10 - 4 =
// -138. The VAT inside the 14 of costs, about 2.71, is added to the row's -24.
TEST_F(SalesTotals, CreditNoteCreditsDeliveryCostsAndKeepsItsSurcharge) {
    Settings().SmallInvoiceLimit = 1000 * FimPerEur;
    Settings().SmallInvoiceSurcharge = 5 * FimPerEur;
    BC1Myyntila order;
    order.CreditNote = 1;
    order.Toimkulut = 10;
    order.Laskutuslisa = 4;
    AddRow(order, 0, 240, 100, -1);
    EXPECT_EQ(order.CalcTotals(200, 200), 1) << "a credited row is reported";
    EXPECT_EQ(order.Toimkulut, -10);
    EXPECT_EQ(order.Laskutuslisa, -4) << "never a new surcharge on a credit note";
    EXPECT_NEAR(order.Tilausyht, -124 - 10 - 4, 1e-9);
    EXPECT_NEAR(order.Alvosuus, -24 - (10 + 4) * (1 - 100.0 / 124), 0.005);
    EXPECT_LT(order.Katemk, 0);

    BC1Myyntila none;
    none.CreditNote = 1;
    AddRow(none, 0, 240, 100, -1);
    none.CalcTotals(200, 200);
    // The total is far below the limit of 1000, so only the credit note mark holds the surcharge
    // at zero.
    EXPECT_EQ(none.Laskutuslisa, 0);
}

TEST_F(SalesTotals, TransportInsuranceCollectionSurchargeAndCentRounding) {
    Settings().TransportInsurancePercent = 1.0;
    Settings().UseCentRounding = true;
    // One row of 100.02 at 24 %: gross 124.0248, VAT 24.0048, net base 100.02.
    struct Case {
        const char* what;
        const char* insured;
        const char* currency;
        double perintalisa;
        bool insurance, rounding;
    };
    // Both "k" and "K" mean insured. The premium is 1 % of the net 100.02, with 24 % VAT added:
    // 1.0002 * 1.24 = 1.240248.
    const Case cases[] = {
        {"insured euro order", "k", "EUR", 0, true, true},
        {"not insured, collection surcharge, no currency", "E", "", 12.40, false, true},
        {"foreign currency is not rounded", "K", "USD", 0, true, false},
    };
    // The part of an amount including VAT that is VAT at 24 %, about 0.1935.
    const double share = 1 - 100.0 / 124;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BC1Myyntila order;
        order.Kuljvak = QString::fromUtf8(c.insured);
        order.Valuutta = QString::fromUtf8(c.currency);
        order.Perintalisa = c.perintalisa;
        AddRow(order, 0, 240, 100.02, 1);
        order.CalcTotals(0, 40);
        const double insurance = c.insurance ? 1.0 * 100.02 / 100 * 1.24 : 0;
        const double before = 124.0248 + insurance; // the collection surcharge is not in the total
        const double rounding = c.rounding ? CashRoundingAdjustment(before) : 0;
        EXPECT_NEAR(order.Kuljvaksumma, insurance, 1e-9);
        EXPECT_NEAR(order.Pennipyor, rounding, 1e-9);
        EXPECT_NEAR(order.Tilausyht, RoundHalfAway(before + rounding, 2), 1e-9);
        // The collection surcharge is absent from the total but its VAT is counted here. The
        // rounding adjustment is the opposite: in the total, without VAT.
        EXPECT_NEAR(order.Alvosuus, RoundHalfAway(24.0048 + (insurance + c.perintalisa) * share, 2), 1e-9);
    }
}

TEST_F(SalesTotals, MarginRecyclingFeesAndBackOrders) {
    BC1Myyntila order;
    BC1Myynrivi& sold = AddRow(order, 0, 240, 100, 2);
    sold.Ostohinta = 10;
    sold.Kiermaksu = 1;
    BC1Myynrivi& credited = AddRow(order, 0, 240, 50, -1);
    credited.Ostohinta = 20;
    credited.BackorderQuantity = 1;
    EXPECT_EQ(order.CalcTotals(0, 30), 1);
    // The recycling fee counts as a cost: 2 * (10 + 1) = 22, so the sale earns 178. The credited
    // row takes back 30, and 148 * 5.94573 gives 879.97 in markkas.
    const double margin = FimPerEur * (200 - 22) - FimPerEur * (50 - 20);
    EXPECT_NEAR(order.Katemk, RoundHalfAway(margin, 2), 1e-9);
    EXPECT_EQ(order.Kiermaksutot, 2);
    EXPECT_EQ(order.HasBackorderRows, 1);
}

// The header's rate takes a slot even though there are no costs to put in it. Ten row rates
// therefore make eleven, one more than fits.
TEST_F(SalesTotals, AnEleventhRateIsRefusedAndNothingIsWrittenOutsideTheSlots) {
    BC1Myyntila order;
    order.Alvpros = 24;
    for (int i = 0; i < 10; ++i)
        AddRow(order, 0, static_cast<std::int16_t>(10 * (i + 1)), 10, 1); // 1 % ... 10 % beside the header's 24 %
    order.CalcTotals(0, 30);
    EXPECT_TRUE(order.VatBreakdownOverflow());
    EXPECT_EQ(order.VatSlots.Used, SalesVatSlots::kSlots);
    EXPECT_EQ(order.RefuseVatOverflow(), 1);
    EXPECT_EQ(presenter.last().text, VatOverflowMessage());

    order.Rows.pop_back();
    // Calculating again clears the overflow mark, so an order can be saved once a rate has been
    // removed.
    order.CalcTotals(0, 30);
    EXPECT_FALSE(order.VatBreakdownOverflow()) << "ten rates fit";
    EXPECT_EQ(order.RefuseVatOverflow(), 0);
}

TEST_F(SalesTotals, KeySumAndCashDiscount) {
    struct Case {
        const char* currency;
        double rate, total, sum;
        bool euroBit;
    };
    // The sum is converted and then rounded: 100 * 5 / 5.94573 = 84.09. The bit depends on the
    // currency code in either letter case and not on the rate, so an empty code leaves it unset.
    const Case cases[] = {{"EUR", FimPerEur, 123.456, 123.46, true},
                          {"eur", FimPerEur, -10.006, -10.01, true},
                          {"USD", 5.0, 100, 84.09, false},
                          {"", FimPerEur, 59.4573, 59.46, false}};
    for (const Case& c : cases) {
        BC1Myyntila order;
        order.Valuutta = QString::fromUtf8(c.currency);
        order.Laskutuskurssi = c.rate;
        order.Tilausyht = c.total;
        order.CalcKeySum();
        EXPECT_NEAR(order.Key.Laskusumma, c.sum, 1e-9) << c.currency;
        EXPECT_EQ((order.Key.Toiminta & SalesKeyFlags::kSumInEuros) != 0, c.euroBit) << c.currency;
    }

    BC1Myyntila order;
    order.Tilausyht = 248.50;
    EXPECT_EQ(order.CashDiscountAmount(), 0);
    order.PaymentTerms->KASSAPROS = 2;
    // 2 % of 248.50. Without a percentage in the payment terms the discount is zero.
    EXPECT_DOUBLE_EQ(order.CashDiscountAmount(), 4.97);
}

// Fields are spoiled first, so each check shows a real reset. LogRows and EuroPurchasePrices
// return to 1 and not to 0, and the VAT and interest percentages come from the settings. Lista 0
// makes the next PrepareKeyRecord take a new list number.
TEST_F(SalesTotals, ClearStartsANewEuroDocument) {
    Settings().DefaultVatPercent = 25.5;
    Settings().PenaltyInterestPercent = 11.5;
    BC1Myyntila order;
    order.Valuutta = QStringLiteral("USD");
    order.CreditNote = 1;
    order.LogRows = 0;
    order.Key.Lista = 5;
    AddRow(order, 0, 240, 1, 1);
    order.Clear();
    EXPECT_EQ(order.Valuutta, "EUR");
    EXPECT_EQ(order.Laskutuskurssi, FimPerEur);
    EXPECT_EQ(order.Alvpros, 25.5);
    EXPECT_EQ(order.Korkopros, 11.5);
    EXPECT_EQ(order.CreditNote, 0);
    EXPECT_EQ(order.LogRows, 1);
    EXPECT_EQ(order.Key.Lista, 0);
    EXPECT_TRUE(order.Rows.empty());
    EXPECT_EQ(order.EuroPurchasePrices, 1);
    EXPECT_NE(order.Toimpaiva, 0);
}

} // namespace
} // namespace orvel
