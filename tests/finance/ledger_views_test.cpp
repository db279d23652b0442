/*
 * Feeds hand-made posting and invoice rows to the journal, general ledger, summary voucher and VAT
 * list, and compares the text cells of the views they build. Rows go in first and the totals are
 * added last, because totals cover what has been added so far. Small helpers turn posting arrays
 * into the row lists the views read, and flatten a view into lines that are easy to compare. The
 * remaining tests pin down the amount and invoice texts, the cell handling of the view itself and
 * the lookup of stored vouchers by number.
 */
#include "finance/ledger_views.h"

#include "core/date_helpers.h"
#include "data/frames/object_list.h"
#include "data/reports/report_row.h"
#include "finance/posting_rules.h"
#include "finance/stored_vouchers.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel::test {
namespace {

// Two balanced sales vouchers as the posting table gives them, by account.
struct LedgerPosting {
    std::int32_t voucher;
    // A day number: 45323 is printed as 1.2.2024 and 45324 as 2.2.2024.
    int date;
    const char* party;
    std::int32_t account;
    const char* name;
    double debit;
    // Credits are negative, so a balanced voucher adds up to zero: 181.00 - 31.00 - 100.00 - 50.00
    // = 0.
    double credit;
};

const LedgerPosting kFirstVoucher[] = {{7001, 45323, "Asiakas Oy", 1700, "Myyntisaamiset", 181.00, 0},
                                       {7001, 45323, "Asiakas Oy", 2939, "Alv-velka", 0, -31.00},
                                       {7001, 45323, "Asiakas Oy", 3000, "Myynti", 0, -100.00},
                                       {7001, 45323, "Asiakas Oy", 3010, "Myynti 14", 0, -50.00}};
// Shares accounts 1700, 2939 and 3000 with the first voucher but not 3010, so grouping by account
// meets both merged accounts and one with a single row.
const LedgerPosting kSecondVoucher[] = {{7002, 45324, "Toinen Oy", 1700, "Myyntisaamiset", 62.00, 0},
                                        {7002, 45324, "Toinen Oy", 2939, "Alv-velka", 0, -12.00},
                                        {7002, 45324, "Toinen Oy", 3000, "Myynti", 0, -50.00}};

// The account goes to LUKU1, its name to TEKSTI1, debit to SUMMA1 and credit to SUMMA2, which are
// the fields the views read. N is deduced from the array, so vouchers of different lengths need no
// count, and the list returned owns its rows.
template <std::size_t N> std::unique_ptr<CVEK3Oblist> LedgerVoucherRows(const LedgerPosting (&postings)[N]) {
    auto list = std::make_unique<CVEK3Oblist>();
    for (const LedgerPosting& posting : postings) {
        auto row = std::make_unique<DO3Raportti>(posting.voucher);
        row->LASKUNO = posting.voucher;
        row->LASKUPAIVA = posting.date;
        row->NIMI = QString::fromUtf8(posting.party);
        row->LUKU1 = posting.account;
        row->TEKSTI1 = QString::fromUtf8(posting.name);
        row->SUMMA1 = posting.debit;
        row->SUMMA2 = posting.credit;
        list->Add(std::move(row));
    }
    return list;
}

// Each group as its heading followed by its rows, cells joined by "|".
QStringList LedgerLines(const LedgerView& view) {
    QStringList lines;
    for (const LedgerGroup& group : view.Groups()) {
        lines << QStringLiteral("# ") + group.heading;
        for (const std::vector<QString>& row : group.rows)
            lines << QStringList(row.begin(), row.end()).join(QLatin1Char('|'));
    }
    return lines;
}

// Writes each column as caption/width, with "/r" added when it is right-aligned: "Debet/80/r" is a
// right-aligned column of width 80.
QStringList LedgerCaptions(const LedgerView& view) {
    QStringList captions;
    for (const LedgerColumn& column : view.Columns())
        captions << column.caption + QLatin1Char('/') + QString::number(column.width) +
                        (column.rightAligned ? QStringLiteral("/r") : QString());
    return captions;
}

TEST(LedgerViewsTest, JournalLedgerAndSummaryVoucherGroupAndSumTheStoredRows) {
    JournalRows journal;
    GeneralLedgerRows ledger;
    SummaryVoucherRows summary;
    auto collected = std::make_unique<CVEK3Oblist>();
    std::unique_ptr<CVEK3Oblist> vouchers[] = {LedgerVoucherRows(kFirstVoucher), LedgerVoucherRows(kSecondVoucher)};
    // The journal and the ledger must read the rows before the inner loop empties the list.
    for (auto& rows : vouchers) {
        journal.AddRows(*rows);
        ledger.AddRows(*rows);
        // Take(0) hands the first row over and shortens the list, so the loop runs on Count; a
        // rising index would skip rows.
        while (rows->Count() > 0)
            collected->Add(rows->Take(0));
    }
    // Totals come after both vouchers are in. The summary voucher gets no such call, yet its
    // expected lines end with a total as well.
    journal.AddTotals();
    ledger.AddTotals();
    // The merge takes over the collected list and turns seven postings into four accounts: 1700
    // becomes 181.00 + 62.00 = 243.00, 2939 becomes -43.00, 3000 becomes -150.00, and 3010 keeps
    // its -50.00.
    summary.AddRows(*CBS1Tilirivi::MergeByAccount(std::move(collected)));

    struct Case {
        const char* name;
        // Refers to a view held by one of the three objects above, which therefore have to outlive
        // the table.
        const LedgerView& view;
        QString caption;
        QStringList columns;
        QStringList lines;
    };
    // An account is padded to five with spaces in a journal row (" 1700") but with zeros in a
    // group heading ("01700"). A row leaves the cell empty on the side where it has no amount. The
    // journal repeats its groups per voucher, while the ledger has one group per account with the
    // vouchers as its rows.
    const Case cases[] = {
        {"journal",
         journal.View(),
         QStringLiteral("Päiväkirja"),
         {"Lasku/105", "/0", "Tilino/0", "Tilinimi/270", "Debet/0/r", "Kredit/0/r"},
         {"# 007001 1.2.2024 Asiakas Oy", "| 1700|Myyntisaamiset|     181.00|", "| 2939|Alv-velka||     -31.00",
          "| 3000|Myynti||    -100.00", "| 3010|Myynti 14||     -50.00", "# 007002 2.2.2024 Toinen Oy",
          "| 1700|Myyntisaamiset|      62.00|", "| 2939|Alv-velka||     -12.00", "| 3000|Myynti||     -50.00",
          "# Yhteensä", "|||     243.00|    -243.00"}},
        {"general ledger",
         ledger.View(),
         QStringLiteral("Pääkirja"),
         {"Tili/105", "/0", "Selite/270", "Debet/0/r", "Kredit/0/r"},
         {"# 01700 Myyntisaamiset", "|007001 1.2.2024 Asiakas Oy|     181.00|",
          "|007002 2.2.2024 Toinen Oy|      62.00|", "# 02939 Alv-velka", "|007001 1.2.2024 Asiakas Oy||     -31.00",
          "|007002 2.2.2024 Toinen Oy||     -12.00", "# 03000 Myynti", "|007001 1.2.2024 Asiakas Oy||    -100.00",
          "|007002 2.2.2024 Toinen Oy||     -50.00", "# 03010 Myynti 14", "|007001 1.2.2024 Asiakas Oy||     -50.00",
          "# Yhteensä", "||     243.00|    -243.00"}},
        {"summary voucher",
         summary.View(),
         QStringLiteral("Yhteenveto tosite"),
         {"Tili/105", "/0", "Debet/80/r", "Kredit/0/r"},
         {"# 01700 Myyntisaamiset", "|     243.00|", "# 02939 Alv-velka", "||     -43.00", "# 03000 Myynti",
          "||    -150.00", "# 03010 Myynti 14", "||     -50.00", "# Yhteensä", "|     243.00|    -243.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.view.Caption(), c.caption);
        EXPECT_EQ(LedgerCaptions(c.view), c.columns);
        EXPECT_EQ(LedgerLines(c.view), c.lines);
    }
    // 18100 + 6200 = 24300 cents of debit, and the same amount negative as credit, since both
    // vouchers balance.
    EXPECT_EQ(journal.Totals().debitCents, 24300);
    EXPECT_EQ(journal.Totals().creditCents, -24300);
}

// Sums are kept in cents: a long list of amounts without an exact double
// still totals to the cent, and a zero total never prints "-0.00".
TEST(LedgerViewsTest, TotalsAreExactSumsOfTheRowsInCents) {
    JournalRows journal;
    auto rows = std::make_unique<CVEK3Oblist>();
    // Adding 0.10 a thousand times as doubles does not land exactly on 100. Rounding each row to
    // 10 cents first gives 1000 x 10 = 10000.
    for (int i = 0; i < 1000; ++i) {
        auto row = std::make_unique<DO3Raportti>(1);
        row->LASKUNO = 1;
        row->LUKU1 = 1700;
        row->SUMMA1 = 0.10;
        rows->Add(std::move(row));
    }
    journal.AddRows(*rows);
    journal.AddTotals();
    EXPECT_EQ(journal.Totals().debitCents, 10000);
    // All rows carry invoice 1, so they share one group and the second group is the total. The
    // total row prints its zero credit as 0.00, where an ordinary row would leave the cell empty.
    ASSERT_EQ(journal.View().Groups().size(), 2U);
    EXPECT_EQ(journal.View().Groups().back().rows.front(),
              (std::vector<QString>{QString(), QString(), QString(), QStringLiteral("     100.00"),
                                    QStringLiteral("       0.00")}));
    EXPECT_EQ(LedgerAmountText(0), QStringLiteral("       0.00"));
    // -5 / 100 is 0 in whole numbers, so the minus sign cannot be taken from the whole part and
    // has to be kept separately.
    EXPECT_EQ(LedgerAmountText(-5), QStringLiteral("      -0.05"));
}

// Fills the slots from index 0 in the order given and leaves the rest as Clear sets them. The list
// must not be longer than Slots. In the tests a rate is in tenths of a percent, so 240 is 24.0 %.
SalesVatSlots LedgerBreakdown(std::initializer_list<VatSlot> used) {
    SalesVatSlots breakdown;
    breakdown.Clear();
    int i = 0;
    for (const VatSlot& slot : used)
        breakdown.Slots[static_cast<std::size_t>(i++)] = slot;
    return breakdown;
}

// Carries only the number, date and party that make up the group heading; the amounts of the VAT
// list come from the breakdown passed beside it.
std::unique_ptr<DO3Raportti> LedgerSalesInvoice(std::int32_t number, int date, const char* party) {
    auto invoice = std::make_unique<DO3Raportti>(number);
    invoice->LASKUNO = number;
    invoice->LASKUPAIVA = date;
    invoice->NIMI = QString::fromUtf8(party);
    return invoice;
}

// Amounts print as "%11.2lf" would: right-aligned in 11, a minus sign on
// credits, wider when they must be.
TEST(LedgerViewsTest, AmountsPrintAsElevenWideWithTwoDecimals) {
    // The values reach both sides of the width: -999999999 cents gives "-9999999.99", exactly 11
    // characters, while -12345678901 gives "-123456789.01", which takes 13 and must not be cut.
    const std::int64_t cases[] = {0,      1,         -1,         99,          -100,         12400,
                                  -12400, 100000001, -999999999, 12345678901, -12345678901, 5};
    for (const std::int64_t cents : cases)
        EXPECT_EQ(LedgerAmountText(cents), QString::asprintf("%11.2lf", static_cast<double>(cents) / 100.0 + 0.0))
            << cents;
}

TEST(LedgerViewsTest, VatListGivesRateRowsInvoiceSumsAndTotalsByRate) {
    VatListRows list;
    // Two rates; the second invoice has nothing at its main rate, so its slot 0
    // gives no row; an invoice that could not be read gives nothing at all.
    list.AddInvoice(*LedgerSalesInvoice(7001, 45323, "Asiakas Oy"),
                    LedgerBreakdown({{240, 100.0, 24.0}, {140, 50.004, 7.006}}));
    list.AddInvoice(*LedgerSalesInvoice(7002, 45324, "Toinen Oy"), LedgerBreakdown({{240, 0, 0}, {140, 20.0, 2.8}}));
    list.AddInvoice(*LedgerSalesInvoice(7003, 45325, "Kolmas Oy"), std::nullopt);
    // Rates are totalled across invoices: 14 % gets 50.00 + 20.00 = 70.00 net and 7.01 + 2.80 =
    // 9.81 VAT, 79.81 together. The last line adds the rates: 170.00 + 33.81 = 203.81.
    list.AddTotals();

    EXPECT_EQ(list.View().Caption(), QStringLiteral("Laskuluettelo alv-erittelyllä"));
    EXPECT_EQ(LedgerCaptions(list.View()),
              (QStringList{"Lasku/105", "/0", "Alv %/70/r", "Veroton/69/r", "Alv/106/r", "Yhteensä/127/r"}));
    EXPECT_EQ(LedgerLines(list.View()),
              (QStringList{"# 007001 1.2.2024 Asiakas Oy", "|24.0%|     100.00|      24.00|     124.00",
                           "|14.0%|      50.00|       7.01|      57.01", "Yht.||     150.00|      31.01|     181.01",
                           "# 007002 2.2.2024 Toinen Oy", "|14.0%|      20.00|       2.80|      22.80",
                           "Yht.||      20.00|       2.80|      22.80", "# Yhteensä kaikki laskut",
                           "|24.0%|     100.00|      24.00|     124.00", "|14.0%|      70.00|       9.81|      79.81",
                           "Yht.||     170.00|      33.81|     203.81"}));
}

// The totals by rate grow with the rates: twelve invoices at twelve distinct
// rates give twelve rate rows, each with its own sums.
TEST(LedgerViewsTest, VatListTotalsEveryRateHoweverMany) {
    VatListRows list;
    // Invoice i has rate i + 1 percent, a net of 10 x (i + 1) and a VAT of 1.00, so a sum credited
    // to the wrong rate shows in the net column.
    for (int i = 0; i < 12; ++i)
        list.AddInvoice(*LedgerSalesInvoice(100 + i, 45323, "Asiakas Oy"),
                        LedgerBreakdown({{static_cast<std::int16_t>(10 * (i + 1)), 10.0 * (i + 1), 1.0}}));
    list.AddTotals();
    const LedgerGroup& totals = list.View().Groups().back();
    EXPECT_EQ(totals.heading, QStringLiteral("Yhteensä kaikki laskut"));
    // Twelve rate rows and the closing sum row.
    ASSERT_EQ(totals.rows.size(), 13U);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const std::vector<QString>& row = totals.rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row[1], QString::asprintf("%4.1lf%%", i + 1.0));
        EXPECT_EQ(row[2], QString::asprintf("%11.2lf", 10.0 * (i + 1)));
        EXPECT_EQ(row[3], QStringLiteral("       1.00"));
    }
    // The net is 10 x (1 + 2 + ... + 12) = 780.00, the VAT 12 x 1.00 = 12.00, and together they
    // make 792.00.
    EXPECT_EQ(totals.rows.back(),
              (std::vector<QString>{QStringLiteral("Yht."), QString(), QStringLiteral("     780.00"),
                                    QStringLiteral("      12.00"), QStringLiteral("     792.00")}));
}

// Rows of texts and rows of kept cells read alike: past the columns a cell
// is dropped, a missing one is empty, a kept text serves many rows and an
// amount reads as its "%11.2lf" text, minus sign and all.
TEST(LedgerViewsTest, RowsReadTheSameHoweverTheirCellsWereAdded) {
    // The first column holds the group heading, so three columns leave two cells for each row.
    LedgerView view(QStringLiteral("Näkymä"), {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}});
    // The first text names the group and the next two fill the cells; "over" is a fourth text with
    // no column left. The following row repeats "H" and joins the same group.
    view.AddRow({QStringLiteral("H"), QStringLiteral("b1"), QStringLiteral("c1"), QStringLiteral("over")});
    view.AddRow({QStringLiteral("H"), QStringLiteral("b2")});
    // Gives the index of the group with this heading. "H" exists already, so no group is added
    // here, whereas "I" further down opens a second one.
    const std::size_t group = view.GroupOf(QStringLiteral("H"));
    const std::size_t text = view.AddText(QStringLiteral("kept"));
    // This form takes the group index, so its cells start at column B. A cell refers to the kept
    // text by index, which lets three rows share the single "kept".
    view.AddRow(group, {LedgerCell::Text(text), LedgerCell::Amount(-12345678901)});
    view.AddRow(group, {LedgerCell(), LedgerCell::Amount(-5), LedgerCell::Text(text)});
    view.AddRow(view.GroupOf(QStringLiteral("I")), {LedgerCell::Text(text)});
    ASSERT_EQ(view.Groups().size(), 2U);
    const LedgerGroup& first = view.Groups().front();
    ASSERT_EQ(first.rows.size(), 4U);
    const std::vector<std::vector<QString>> expected{{QStringLiteral("b1"), QStringLiteral("c1")},
                                                     {QStringLiteral("b2"), QString()},
                                                     {QStringLiteral("kept"), QStringLiteral("-123456789.01")},
                                                     {QString(), QStringLiteral("      -0.05")}};
    // Copying the rows out through their iterators gives plain vectors to compare, whatever type
    // the group keeps them in.
    EXPECT_EQ(std::vector<std::vector<QString>>(first.rows.begin(), first.rows.end()), expected);
    EXPECT_EQ(view.Groups().back().heading, QStringLiteral("I"));
    EXPECT_EQ(view.Groups().back().rows.front(), (std::vector<QString>{QStringLiteral("kept"), QString()}));
}

// The invoice heading is written digit by digit; numbers past six digits,
// early years, no date and negative numbers keep the printf layout.
TEST(LedgerViewsTest, InvoiceTextKeepsItsLayoutAtTheEdges) {
    // The number is zero-padded to six characters including a minus sign, so -42 gives "-00042",
    // and 1234567 is not cut. The year is padded to four, but day and month are not. Without a
    // date its place stays empty and two spaces remain.
    const struct {
        std::int32_t number;
        QDate date;
        const char* expected;
    } cases[] = {
        {7001, QDate(2024, 2, 1), "007001 1.2.2024 Asiakas Oy"},
        {0, QDate(2024, 12, 31), "000000 31.12.2024 Asiakas Oy"},
        {1234567, QDate(1999, 10, 9), "1234567 9.10.1999 Asiakas Oy"},
        {42, QDate(5, 1, 9), "000042 9.1.0005 Asiakas Oy"},
        {42, QDate(), "000042  Asiakas Oy"},
        {-42, QDate(2024, 2, 1), "-00042 1.2.2024 Asiakas Oy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Day number 0 stands for no date, so an invalid QDate must not go through the conversion.
        const int day = c.date.isValid() ? DateToDayNumber(c.date) : 0;
        EXPECT_EQ(LedgerInvoiceText(c.number, day, QStringLiteral("Asiakas Oy")), QString::fromUtf8(c.expected));
    }
}

// Vouchers read in key order are found by number, each with its own rows
// only; a number between, before or after them has none.
TEST(LedgerViewsTest, StoredVouchersAreFoundByNumber) {
    StoredVouchers stored;
    EXPECT_TRUE(stored.Find(7001).empty());
    // Numbers go in rising, with the rows of one voucher next to each other. Skipping 7002 and
    // 7004 leaves gaps to look up below.
    stored.Add(7001, {1700, 181.00, 0});
    stored.Add(7001, {3000, 0, -181.00});
    stored.Add(7003, {1700, 62.00, 0});
    stored.Add(7005, {1700, 10.00, 0});
    stored.Add(7005, {2939, 0, -2.00});
    stored.Add(7005, {3000, 0, -8.00});
    const auto accounts = [&stored](std::int32_t voucher) {
        std::vector<std::int32_t> found;
        for (const PostingLine& line : stored.Find(voucher))
            found.push_back(line.Tilino);
        return found;
    };
    EXPECT_EQ(accounts(7001), (std::vector<std::int32_t>{1700, 3000}));
    EXPECT_EQ(accounts(7003), (std::vector<std::int32_t>{1700}));
    EXPECT_EQ(accounts(7005), (std::vector<std::int32_t>{1700, 2939, 3000}));
    EXPECT_EQ(stored.Find(7005).back().Kredit, -8.00);
    for (const std::int32_t missing : {7000, 7002, 7004, 7006})
        EXPECT_TRUE(stored.Find(missing).empty()) << missing;
    // 2 + 1 + 3 rows; looking up missing numbers has added none.
    EXPECT_EQ(stored.RowCount(), 6U);
}

TEST(LedgerViewsTest, TitlesAreKeptForPrinting) {
    JournalRows journal;
    // Titles are set on the view itself and add no group, so a journal without rows still has an
    // empty list.
    journal.View().SetTitles(QStringLiteral("Päiväkirja Myyntilaskuluettelo"), QStringLiteral("1.2.2024 - 29.2.2024"));
    EXPECT_EQ(journal.View().Title(), QStringLiteral("Päiväkirja Myyntilaskuluettelo"));
    EXPECT_EQ(journal.View().Period(), QStringLiteral("1.2.2024 - 29.2.2024"));
    EXPECT_TRUE(journal.View().Groups().empty());
}

} // namespace
} // namespace orvel::test
