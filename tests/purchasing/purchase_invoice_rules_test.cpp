/*
 * Checks the calculations behind entering a purchase invoice: due dates, payment reference, kept
 * invoice number, price caption and the prices of arrival rows. The functions are called with
 * plain values and judged by what they return, so the cases need no database and no particular
 * order. Dates are day numbers, which lets terms be added as days, and 0 stands for an empty date.
 */
#include "core/date_helpers.h"
#include "purchasing/model/arrival_row_prices.h"
#include "purchasing/model/purchase_invoice_rules.h"

#include <QDate>

#include <gtest/gtest.h>

namespace orvel {
namespace {

int Day(int year, int month, int day) {
    return DateToDayNumber(QDate(year, month, day));
}

// Cash and net dates are counted from the invoice date, so 14 and 30 days from 1 March give 15 and
// 31 March, replacing typed dates. Zero days, or net days marked as typed by hand, leave the
// matching date alone. Without an invoice date nothing is derived, as the arbitrary 5 and 6 coming
// back show.
TEST(PurchaseInvoiceRules, DueDatesFollowTheTermsFromTheInvoiceDate) {
    struct Case {
        const char* name;
        InvoiceDueDates typed;
        int cashDays;
        int netDays;
        InvoiceDueDates expected;
    };
    const int march1 = Day(2027, 3, 1);
    const Case cases[] = {
        {"14 cash and 30 net days", {march1, 0, 0}, 14, 30, {march1, Day(2027, 3, 15), Day(2027, 3, 31)}},
        {"derived dates replace typed ones",
         {march1, Day(2027, 4, 9), Day(2027, 5, 1)},
         14,
         30,
         {march1, Day(2027, 3, 15), Day(2027, 3, 31)}},
        {"no cash days keep the cash date",
         {march1, Day(2027, 3, 5), 0},
         0,
         30,
         {march1, Day(2027, 3, 5), Day(2027, 3, 31)}},
        {"no net days keep an empty net date", {march1, 0, 0}, 7, 0, {march1, Day(2027, 3, 8), 0}},
        {"net days typed by hand keep the typed net date",
         {march1, 0, Day(2027, 4, 15)},
         7,
         kNetDaysTypedByHand,
         {march1, Day(2027, 3, 8), Day(2027, 4, 15)}},
        {"no invoice date changes nothing", {0, 5, 6}, 14, 30, {0, 5, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DueDatesFromTerms(c.typed, c.cashDays, c.netDays), c.expected) << c.name;
}

TEST(PurchaseInvoiceRules, OnlyAnInvoiceDateMoreThanTenDaysAheadIsFarAhead) {
    const int today = Day(2026, 12, 16);
    EXPECT_FALSE(InvoiceDateFarAhead(today, today));
    // The limit itself is still accepted: ten days ahead is 26 December, and only the 27th counts
    // as far ahead.
    EXPECT_FALSE(InvoiceDateFarAhead(today + 10, today));
    EXPECT_TRUE(InvoiceDateFarAhead(today + 11, today));
    EXPECT_FALSE(InvoiceDateFarAhead(today - 400, today));
    EXPECT_FALSE(InvoiceDateFarAhead(0, today)) << "no date";
}

// Works backwards from the net date. A due date of 30 April less 30 days gives an invoice date of
// 31 March, and 14 cash days from there give 14 April, which is due - 16. Typed invoice and cash
// dates win over derived ones, but the net date is replaced even when the barcode carries none.
TEST(PurchaseInvoiceRules, TheBarcodeDueDateFillsTheEmptyDatesByTheTerms) {
    struct Case {
        const char* name;
        InvoiceDueDates typed;
        int dueDate;
        int cashDays;
        int netDays;
        InvoiceDueDates expected;
    };
    const int due = Day(2027, 4, 30);
    const Case cases[] = {
        {"empty dialog, 30 net days", {0, 0, 0}, due, 0, 30, {due - 30, 0, due}},
        {"cash date follows the derived invoice date", {0, 0, 0}, due, 14, 30, {due - 30, due - 16, due}},
        {"typed dates stay",
         {Day(2027, 4, 2), Day(2027, 4, 9), 0},
         due,
         14,
         30,
         {Day(2027, 4, 2), Day(2027, 4, 9), due}},
        {"no net days, no invoice date: no cash date", {0, 0, 0}, due, 14, 0, {0, 0, due}},
        {"net days typed by hand set no invoice date", {0, 0, 0}, due, 14, kNetDaysTypedByHand, {0, 0, due}},
        {"a barcode without a date empties the net date", {5, 6, 7}, 0, 14, 30, {5, 6, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatesFromBarcodeDueDate(c.typed, c.dueDate, c.cashDays, c.netDays), c.expected) << c.name;
}

TEST(PurchaseInvoiceRules, TheReferenceCheckDigitIsWeighted731FromTheRight) {
    struct Case {
        const char* reference;
        bool valid;
    };
    // For the long reference the weighted digits of 12345678901234 add up to 205; the next full
    // ten is 210, so the check digit is 5 and an ending of 4 fails.
    const Case cases[] = {
        {"", true},
        {"1232", true},              // 3*7 + 2*3 + 1*1 = 28 -> 2
        {"1234", false},             // wrong check digit
        {"13", true},                // 1*7 = 7 -> 3
        {"0", true},                 // an empty base has check digit 0
        {"5", false},                // one character other than the check digit of nothing
        {"12345 67890 12345", true}, // typed in groups of five: the blanks are not digits
        {"1234567890 12345", true},  // 123456789012345 checked as its digits
        {"123456789012344", false},  // the same base with another check digit
        {"12A2", false},             // a letter in the base
        {"123X", false},             // a letter as check digit
        {"RF18539007547034", false}, // an international reference is not a Finnish one
        {"  ", true},                // only blanks: nothing typed
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaymentReferenceValid(QString::fromLatin1(c.reference)), c.valid) << c.reference;
    EXPECT_EQ(ReferenceWithoutBlanks(QStringLiteral(" 12345 67890 12345 ")), QStringLiteral("123456789012345"));
}

TEST(PurchaseInvoiceRules, AnOrderThatCannotBeCancelledKeepsItsInvoiceNumber) {
    // Bit 0x20 decides, whatever other bits are set: 0x21 keeps the old number, 0x01 alone lets it
    // be emptied. A newly typed number wins even with the bit set.
    EXPECT_EQ(KeptSupplierInvoiceNumber(QString(), QStringLiteral("A-7"), 0x20), QStringLiteral("A-7"));
    EXPECT_EQ(KeptSupplierInvoiceNumber(QString(), QStringLiteral("A-7"), 0x21), QStringLiteral("A-7"));
    EXPECT_EQ(KeptSupplierInvoiceNumber(QString(), QStringLiteral("A-7"), 0x01), QString());
    EXPECT_EQ(KeptSupplierInvoiceNumber(QStringLiteral("B-8"), QStringLiteral("A-7"), 0x20), QStringLiteral("B-8"));
}

TEST(PurchaseInvoiceRules, ThePriceCaptionSaysWhetherVatIsIncluded) {
    EXPECT_EQ(PurchasePriceCaption(0), QStringLiteral("Ostohinta ei alv"));
    // A rate that is zero at two decimals counts as no VAT.
    EXPECT_EQ(PurchasePriceCaption(0.004), QStringLiteral("Ostohinta ei alv"));
    EXPECT_EQ(PurchasePriceCaption(24), QStringLiteral("Ostohinta sis alv"));
}

TEST(ArrivalRowPrices, TotalAndUnitPriceFollowEachOther) {
    EXPECT_DOUBLE_EQ(ArrivalRowTotal(4, 2.5), 10.0);
    EXPECT_DOUBLE_EQ(ArrivalRowTotal(6, 3.33), 19.98);
    EXPECT_DOUBLE_EQ(ArrivalRowTotal(3, 0.005), 0.02) << "half away from zero";
    EXPECT_DOUBLE_EQ(ArrivalRowTotal(-2, 1.5), -3.0);

    // An empty unit means that no price can be derived, because the quantity is zero once rounded
    // to two decimals; 0.004 would otherwise give a price of 2500. The decimals set the rounding
    // of the result, so 10 / 3 is 3.33 or 3.3333.
    struct Case {
        double total;
        double quantity;
        int decimals;
        std::optional<double> unit;
    };
    const Case cases[] = {
        {10.0, 3, 2, 3.33},         {10.0, 3, 4, 3.3333},
        {10.0, 0, 2, std::nullopt}, {10.0, 0.004, 2, std::nullopt}, // zero at two decimals
        {-9.0, 2, 2, -4.5},         {0, 5, 2, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrivalUnitPrice(c.total, c.quantity, c.decimals), c.unit) << c.total << " / " << c.quantity;
}

TEST(ArrivalRowPrices, VatPercentIsKeptInWholeTenths) {
    // Further decimals are cut off, not rounded: 25.55 becomes 25.5 and 14.09 becomes 14. The
    // double nearest to 4.1 lies slightly below it, yet must not drop to 4.0.
    const std::pair<double, double> cases[] = {{24, 24}, {25.5, 25.5}, {4.1, 4.1}, {25.55, 25.5}, {0, 0}, {14.09, 14}};
    for (const auto& [typed, kept] : cases)
        EXPECT_DOUBLE_EQ(VatPercentInTenths(typed), kept) << typed;
}

} // namespace
} // namespace orvel
