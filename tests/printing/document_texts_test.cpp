/*
 * Pins down the exact wording that sales documents print: titles, amount captions, VAT breakdowns,
 * grouped payment references and the cash-discount sentence. The text functions are called
 * directly with plain values, so no form, order or PDF is involved. Each test walks a table of
 * inputs and expected strings, and its failure message carries the failing case. Two small helpers
 * prepare input: one turns a calendar date into the day number the texts take, the other packs VAT
 * slots into a breakdown.
 */
#include "printing/salesdocs/document_texts.h"
#include "sales/model/sales_vat_slots.h"

#include <gtest/gtest.h>

#include <QDate>

namespace orvel {
namespace {

// Day numbers count from 30 December 1899, which is day 0, so 1 March 2026 becomes 46082.
int DayOf(int year, int month, int day) {
    return static_cast<int>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

// The title depends on three inputs together, so the table holds the combinations where one
// overrides another. Kind 1 gives the cash titles, 2 the credit titles and 3 the interest title,
// and a reminder changes kinds 0 and 3 but not 1 or 2.
TEST(DocumentTextsTest, EveryDocumentKindHasItsTitle) {
    const struct {
        int set;
        bool reminder;
        int kind;
        const char* title;
    } cases[] = {
        {CaptionSet::DeliveryNote, false, 0, "LÄHETE"},
        {CaptionSet::OrderConfirmation, false, 0, "TILAUSVAHVISTUS"},
        {CaptionSet::WorkOrder, false, 0, "TYÖMÄÄRÄIN"},
        {CaptionSet::PlainInvoice, false, 0, "LASKU"},
        {CaptionSet::PrintedGiro, false, 0, "LASKU"},
        {CaptionSet::PlainInvoice, true, 0, "MUISTUTUSLASKU"},
        {CaptionSet::PlainInvoice, false, 2, "HYVITYSLASKU"},
        // The credit word wins over the reminder word.
        {CaptionSet::PlainInvoice, true, 2, "HYVITYSLASKU"},
        {CaptionSet::PlainInvoice, false, 3, "KORKOLASKU"},
        {CaptionSet::PlainInvoice, true, 3, "MUISTUTUSLASKU"},
        {CaptionSet::PlainInvoice, false, 1, "KÄTEISKUITTI"},
        {CaptionSet::PlainInvoice, true, 1, "KÄTEISKUITTI"},
        // Pre-printed giro paper carries the word "LASKU" itself.
        {CaptionSet::PreprintedGiro, false, 0, ""},
        {CaptionSet::PreprintedGiro, true, 0, "MUISTUTUS"},
        {CaptionSet::PreprintedGiro, false, 1, "KÄTEIS"},
        {CaptionSet::PreprintedGiro, false, 2, "HYVITYS"},
    };
    for (const auto& c : cases) {
        // The expected titles contain Ä and Ö as UTF-8 bytes; reading them as Latin-1 would turn
        // each such letter into two characters and fail the comparison.
        EXPECT_EQ(DocumentTitle(c.set, c.reminder, c.kind), QString::fromUtf8(c.title))
            << "set " << c.set << " reminder " << c.reminder << " kind " << c.kind;
    }
    // The caption follows the kind on plain and printed giro paper: to be paid, already paid, or
    // credited. Pre-printed giro paper and the delivery note get an empty caption.
    EXPECT_EQ(AmountDueCaption(CaptionSet::PlainInvoice, 0), "MAKSETTAVA");
    EXPECT_EQ(AmountDueCaption(CaptionSet::PrintedGiro, 1), "MAKSETTU");
    EXPECT_EQ(AmountDueCaption(CaptionSet::PlainInvoice, 2), "HYVITETÄÄN");
    EXPECT_EQ(AmountDueCaption(CaptionSet::OrderConfirmation, 0), "TILAUS YHTEENSÄ");
    EXPECT_EQ(AmountDueCaption(CaptionSet::PreprintedGiro, 0), "");
    EXPECT_EQ(AmountDueCaption(CaptionSet::DeliveryNote, 0), "");
}

// Fills the slots from index 0 in the order given, because the texts list rates in slot order and
// slot 0 is the header slot. The list must not be longer than the Slots array, as the index is not
// checked here.
SalesVatSlots Slots(std::initializer_list<VatSlot> used) {
    SalesVatSlots breakdown;
    int n = 0;
    for (const VatSlot& slot : used)
        breakdown.Slots[static_cast<std::size_t>(n++)] = slot;
    // Used tells how many leading slots hold data; without it the copied slots would not be
    // counted.
    breakdown.Used = n;
    return breakdown;
}

TEST(DocumentTextsTest, BreakdownTextsListTheRatesInSlotOrder) {
    const QString cash = QStringLiteral("Kassa-alennus");
    // A slot reads as rate in tenths of a percent, net, VAT: {240, 100, 24} prints "24.0% =
    // 100.00" as sales and "24.0% = 24.00" as VAT. Rates are padded to four characters and entries
    // are parted by two spaces, which is why three blanks stand before "0.0%". With a 2 percent
    // cash discount the bracket holds 2 percent of each amount: 2.00 of the net 100 and 0.48 of
    // the VAT 24.
    const struct {
        const char* name;
        SalesVatSlots breakdown;
        bool cashDate;
        double cashPercent;
        const char* sales;
        const char* vat;
    } cases[] = {
        {"three rates, the 0 % rate only in the sales text", Slots({{240, 100, 24}, {140, 50, 7}, {0, 10, 0}}), false,
         0, "24.0% = 100.00  14.0% = 50.00   0.0% = 10.00", "24.0% = 24.00  14.0% = 7.00"},
        {"an empty header slot is left out", Slots({{240, 0, 0}, {100, 20, 2}}), false, 0, "10.0% = 20.00",
         "10.0% = 2.00"},
        {"a header slot with net but no VAT is sold but not taxed", Slots({{0, 30, 0}}), false, 0, " 0.0% = 30.00", ""},
        {"a cash-discount date adds the discounted amounts", Slots({{240, 100, 24}}), true, 2,
         "24.0% = 100.00 ( Kassa-alennus 24.0% = 2.00)", "24.0% = 24.00 ( Kassa-alennus 24.0% = 0.48)"},
        {"a cash-discount date without a percentage adds the caption only", Slots({{240, 100, 24}}), true, 0,
         "24.0% = 100.00 ( Kassa-alennus )", "24.0% = 24.00 ( Kassa-alennus )"},
        {"fractions of a rate keep their decimal", Slots({{255, 200, 51}}), false, 0, "25.5% = 200.00",
         "25.5% = 51.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SalesBreakdownText(c.breakdown, c.cashDate, cash, c.cashPercent), QString::fromUtf8(c.sales))
            << c.name;
        EXPECT_EQ(VatBreakdownText(c.breakdown, c.cashDate, cash, c.cashPercent), QString::fromUtf8(c.vat)) << c.name;
    }
}

// Groups are counted from the right, so only the first one can be short. Zeros alone leave nothing
// to print, and the result is empty just as for an empty reference.
TEST(DocumentTextsTest, AReferencePrintsWithoutLeadingZerosInGroupsOfFive) {
    const struct {
        const char* reference;
        const char* printed;
    } cases[] = {
        {"0001234567", "12 34567"}, // seven digits: 7 modulo 5 first
        {"1234567890", "12345 67890"},
        {"12345", "12345"},
        {"123", "123"},
        {"12345678901234567890", "12345 67890 12345 67890"},
        {"000000", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatReference(QString::fromLatin1(c.reference)), QString::fromLatin1(c.printed)) << c.reference;
}

// %1 is the day, %2 the total less the discount, and %3 the VAT reduced in the same proportion.
// For 124 with 2.48 off, %2 is 121.52, and the discount is 2 percent, so VAT 24 becomes 23.52.
// Both amounts bring their own leading space, so a pattern has none before %2 or %3. Only the
// first %1 is filled, and a total of zero gives 0.00 for both amounts.
TEST(DocumentTextsTest, TheCashDayTextFillsItsPlaceholders) {
    const int day = DayOf(2026, 3, 1);
    const struct {
        const char* pattern;
        double total;
        double discount;
        double vat;
        const char* text;
    } cases[] = {
        {"Kassa-alennuksella %1 maksettava%2", 100, 2, 0, "Kassa-alennuksella 1.3.2026 maksettava 98.00 EUR"},
        {"%1%2, alv%3", 124, 2.48, 24, "1.3.2026 121.52 EUR, alv 23.52 EUR"},
        // Without the amount there is no VAT part of it.
        {"alv%3", 124, 2.48, 24, "alv 0.00 EUR"},
        {"%2%3", 0, 0, 0, " 0.00 EUR 0.00 EUR"},
        {"%1 ja %1", 100, 2, 0, "1.3.2026 ja %1"},
        {"Maksa ajoissa", 100, 2, 0, "Maksa ajoissa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            FormatCashDayText(QString::fromLatin1(c.pattern), day, c.total, c.discount, c.vat, QStringLiteral("EUR")),
            QString::fromLatin1(c.text))
            << c.pattern;
    }
}

} // namespace
} // namespace orvel
