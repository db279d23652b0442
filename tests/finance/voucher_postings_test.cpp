/*
 * Checks that purchase vouchers are built once, keep edits made by hand until they are rebuilt,
 * and feed the journal, the general ledger and the summary voucher. The rules object makes the
 * rows and the table stores them; the show, rebuild and fill functions return an empty string on
 * success and otherwise the message of the refusal. EditPosting changes the stored rows, so the
 * next call works from the edited amounts.
 */
#include "finance/voucher_postings.h"

#include "data/frames/object_list.h"
#include "finance/ledger_posting_loop.h"
#include "finance/ledger_views.h"
#include "tests/finance/purchase_posting_fixture.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// A view as lines: "# heading" for a group, then "|" + its cells joined by "|".
QStringList PostingLoopLines(const LedgerView& view) {
    QStringList lines;
    for (const LedgerGroup& group : view.Groups()) {
        lines << QStringLiteral("# ") + group.heading;
        for (const std::vector<QString>& row : group.rows) {
            // Trimming drops the padding that lines up the amounts, while empty cells stay, so
            // each value keeps its column in the joined line.
            QStringList cells;
            for (const QString& cell : row)
                cells << cell.trimmed();
            lines << QStringLiteral("|") + cells.join(QLatin1Char('|'));
        }
    }
    return lines;
}

class VoucherPostingsTest : public PurchasePostingFixture {};

TEST_F(VoucherPostingsTest, APostingListBuildsOnceAndARebuildDiscardsHandEdits) {
    AddPurchaseRow(11, 1, 1, 100);
    CBS1Oslatiliointi rules(db(), &database());
    const std::unique_ptr<DO3Raportti> invoice = PurchaseInvoice(11, 6001, 124);
    EXPECT_EQ(ShowVoucherPostings(rules, *invoice), QString());
    // Each string holds voucher number, account, debit and credit. The purchase of 100 with 24 %
    // VAT gives debits of 100 and 24 against the 124 owed.
    const std::vector<QString> built{"6001 1763 24 0", "6001 2870 0 -124", "6001 4000 100 0"};
    EXPECT_EQ(StoredPostings(), built);
    EXPECT_EQ(VoucherDifferenceCents(rules), 0);

    // A hand edit stays when the voucher is shown again; the difference shows it.
    EditPosting(6001, 4000, 90, 0);
    EXPECT_EQ(ShowVoucherPostings(rules, *invoice), QString());
    EXPECT_EQ(StoredPostings(), (std::vector<QString>{"6001 1763 24 0", "6001 2870 0 -124", "6001 4000 90 0"}));
    // In cents: 24 + 90 - 124 = -10.00, so -1000. The sign is negative when the debits fall short.
    EXPECT_EQ(VoucherDifferenceCents(rules), -1000);

    EXPECT_EQ(RebuildVoucherPostings(rules, *invoice), QString());
    EXPECT_EQ(StoredPostings(), built);
    EXPECT_EQ(VoucherDifferenceCents(rules), 0);

    // A rebuild that cannot stand (the invoice's rows are gone) is refused
    // and leaves the corrected rows as they are.
    EditPosting(6001, 4000, 90, 0);
    DropPurchaseRows(11);
    EXPECT_EQ(RebuildVoucherPostings(rules, *invoice), QStringLiteral("Tiliöinti ei täsmää"));
    // The 90 shows that the refused rebuild neither replaced the stored rows nor removed them
    // first.
    EXPECT_EQ(StoredPostings(), (std::vector<QString>{"6001 1763 24 0", "6001 2870 0 -124", "6001 4000 90 0"}));
}

TEST_F(VoucherPostingsTest, AVoucherThatCannotStandIsNamedAndNothingIsStored) {
    AddPurchaseRow(12, 1, 1, 100);
    CBS1Oslatiliointi rules(db(), &database());
    // The rows come to 100 + 24 = 124, so an invoice total of 125 leaves 1.00 unposted.
    EXPECT_EQ(ShowVoucherPostings(rules, *PurchaseInvoice(12, 6002, 125)), QStringLiteral("Tiliöinti ei täsmää"));
    // Role 202 (payables of purchases outside the EU) is on no account.
    std::unique_ptr<DO3Raportti> foreign = PurchaseInvoice(12, 6003, 124);
    // The total of 124 would balance here, so only the missing account can cause the refusal. The
    // message names the invoice and the role code.
    foreign->SUMMA6 = 2;
    EXPECT_EQ(ShowVoucherPostings(rules, *foreign),
              QStringLiteral("Lasku 6003:\nTilikartasta puuttuu tili, jonka tilikoodi on 202"));
    EXPECT_EQ(StoredPostings(), std::vector<QString>());
}

TEST_F(VoucherPostingsTest, TheViewsSumTheStoredRowsAndStopAtTheFirstVoucherThatDoesNotBalance) {
    AddPurchaseRow(21, 1, 1, 100);
    // Two at 25 make 50, with 12 of VAT the 62 of invoice 7002. It is a cash invoice, so its
    // credit goes to 1910 and not to the payables account 2870.
    AddPurchaseRow(22, 1, 2, 25, 4010);
    CVEK3Oblist invoices;
    invoices.Add(PurchaseInvoice(21, 7001, 124));
    invoices.Add(PurchaseInvoice(22, 7002, 62, kCashInvoiceKind));
    CBS1Oslatiliointi rules(db(), &database());
    // Only 7001 is posted here. The rows of 7002 are stored by FillJournal when its loop comes to
    // that invoice.
    ASSERT_EQ(rules.PostInvoice(*invoices.ItemAs<DO3Raportti>(0)), 0);
    // A balanced correction by hand: the views show the stored rows.
    EditPosting(7001, 4000, 99, 0);
    // The two edits cancel out: 99 + 25 is still 124, so the loop accepts the voucher.
    EditPosting(7001, 1763, 25, 0);

    JournalRows journal;
    EXPECT_EQ(FillJournal(rules, invoices, journal), QString());
    // Vouchers come in the order of the invoice list. The total is 25 + 99 + 12 + 50 = 186 in
    // debits against 124 + 62 in credits.
    EXPECT_EQ(PostingLoopLines(journal.View()),
              (QStringList{"# 007001 5.4.2023 Toimittaja 21", "||1763|Alv-saamiset|25.00|", "||2870|Ostovelat||-124.00",
                           "||4000|Ostot|99.00|", "# 007002 6.4.2023 Toimittaja 22", "||1763|Alv-saamiset|12.00|",
                           "||1910|Kassa||-62.00", "||4010|Ostot 2|50.00|", "# Yhteensä", "||||186.00|-186.00"}));

    GeneralLedgerRows ledger;
    EXPECT_EQ(FillGeneralLedger(rules, invoices, ledger), QString());
    EXPECT_EQ(PostingLoopLines(ledger.View()).mid(0, 3),
              (QStringList{"# 01763 Alv-saamiset", "||007001 5.4.2023 Toimittaja 21|25.00|",
                           "||007002 6.4.2023 Toimittaja 22|12.00|"}));
    EXPECT_EQ(ledger.Totals().debitCents, 18600);
    EXPECT_EQ(ledger.Totals().creditCents, -18600);

    SummaryVoucherRows summary;
    EXPECT_EQ(FillSummaryVoucher(rules, invoices, summary), QString());
    // Accounts stand in the order in which the vouchers first use them, not by number, so 1910
    // follows 4000. Both vouchers meet in one sum per account: 25 + 12 = 37 on 1763.
    EXPECT_EQ(
        PostingLoopLines(summary.View()),
        (QStringList{"# 01763 Alv-saamiset", "||37.00|", "# 02870 Ostovelat", "|||-124.00", "# 04000 Ostot", "||99.00|",
                     "# 01910 Kassa", "|||-62.00", "# 04010 Ostot 2", "||50.00|", "# Yhteensä", "||186.00|-186.00"}));

    // The first voucher off by a cent stops the loop: no total row.
    EditPosting(7002, 4010, 50.01, 0);
    // A new journal is used because the earlier one already holds rows. The debits of 7002 are now
    // 12 + 50.01 = 62.01 against 62, so only the group of 7001 remains.
    JournalRows stopped;
    EXPECT_EQ(FillJournal(rules, invoices, stopped), QStringLiteral("Tiliöinti ei täsmää"));
    ASSERT_EQ(stopped.View().Groups().size(), 1u);
    EXPECT_EQ(stopped.View().Groups().front().heading, QStringLiteral("007001 5.4.2023 Toimittaja 21"));
}

} // namespace
} // namespace orvel::test
