/*
 * Checks that a saved sales invoice is posted as a balanced voucher, with one sales account or
 * several, and that the journal and the VAT list show the same amounts. The fixture makes the
 * accounts and VAT codes; SavedInvoice saves an order and returns the report row that PostInvoice
 * takes; Voucher reads the stored rows back. Settings().SalesAccountCount chooses the mode, and
 * the tests set it before they make the rules object.
 */
#include "finance/posting_rules.h"

#include "data/frames/object_list.h"
#include "data/registers/register_tables_finance.h"
#include "data/reports/report_row.h"
#include "finance/ledger_views.h"
#include "tests/sales/sales_store_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

// Sales invoices saved through the save service into receivables (200), then
// posted into MYLATILI in both sales-account modes.
class SalesPostingTest : public SalesStoreTest {
protected:
    SalesPostingTest() {
        AddProduct(1, 100);
        AddProduct(2, 100);
        // The VAT account is made first because the sales and freight accounts refer to it by the
        // record id returned here. Account 3030 gets none, as its sales carry no VAT.
        const std::int32_t outputVat = AddAccount(2939, QStringLiteral("Alv-velka"), 0);
        AddAccount(1700, QStringLiteral("Myyntisaamiset"), PostingRoleCode::SalesReceivables);
        const std::int32_t sales =
            AddAccount(3000, QStringLiteral("Myynti 24 %"), PostingRoleCode::SalesHighRate, outputVat);
        const std::int32_t vatFree =
            AddAccount(3030, QStringLiteral("Veroton myynti"), PostingRoleCode::SalesWithoutVat);
        AddAccount(3100, QStringLiteral("Rahtituotot"), PostingRoleCode::FreightCharge, outputVat);
        // The VAT code leads from an invoice row to its sales account: code 1 at 24 % to 3000,
        // code 0 at 0 % to 3030. The accounts must exist by now, since their record ids are stored
        // in the codes.
        AddVatCode(1, 24, sales);
        AddVatCode(0, 0, vatFree);
    }

    std::int32_t AddAccount(std::int32_t number, const QString& name, std::int16_t role, std::int32_t vatAccount = 0) {
        DO3Kptili row;
        row.RecordId = database().NewRecordId();
        row.TILINO = number;
        row.TILINIMI = name;
        row.TILIKOODI = role;
        // The reference takes a record id, not an account number; accounts made without a VAT
        // account pass 0. For the same reason the function returns RecordId and not TILINO.
        DO3Kptili::SetRefId(row.ALVKPTILI, vatAccount);
        TDB3Kptili table(&database(), true);
        EXPECT_EQ(table.AppendObject(&row), 0);
        return row.RecordId;
    }

    void AddVatCode(std::int16_t code, double rate, std::int32_t salesAccount) {
        DO3Alvkoodi row;
        row.RecordId = database().NewRecordId();
        row.ALVTUNNUS = code;
        row.ALVPROS = rate;
        DO3Kptili::SetRefId(row.MYYNKPTILI, salesAccount);
        TDB3Alvkoodi table(&database(), true);
        EXPECT_EQ(table.AppendObject(&row), 0);
    }

    // An invoice of 5 x 10.00 at 24 % and 2 x 10.00 VAT-free, with a freight
    // charge of 12.40, saved into receivables; its report row.
    std::unique_ptr<DO3Raportti> SavedInvoice() {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->Laskunumero = 1001;
        SalesDocuments::AddRow(*order, 1, 5).Alvkoodi = 1;
        BC1Myynrivi& free = SalesDocuments::AddRow(*order, 2, 2);
        free.Alvkoodi = 0;
        free.Maksalvpros = 0; // a row takes its rates from its code when made
        free.Sisalvpros = 0;
        // The charge includes its VAT: 12.40 is 10.00 net and 2.40 VAT at 24 %. The invoice total
        // is then 50 + 12 + 20 + 12.40 = 94.40.
        order->Toimkulut = 12.4;
        EXPECT_EQ(documents.Save(*order, 0, 200), 0);
        // The total is taken from the key record read back after the save, so the posting starts
        // from the stored sum and not from one worked out here.
        const SalesKeyRecord key = documents.Key(order->Key.Lista, 200);
        auto invoice = std::make_unique<DO3Raportti>(key.Lista);
        invoice->LASKUNO = 1001;
        invoice->LASKUSUMMA = key.Laskusumma;
        invoice->LASKUTUSKURSSI = FimPerEur;
        // Tells where the key row of the invoice is looked for: 1 matches the receivables it was
        // just saved to, 2 means the paid invoices.
        invoice->LUKU3 = 1;
        return invoice;
    }

    std::vector<std::tuple<std::int32_t, double, double>> Voucher(CBS1Tilirivi& rules, const DO3Raportti& invoice) {
        std::vector<std::tuple<std::int32_t, double, double>> rows;
        // The list is freed when the function returns, so the values are copied into tuples and no
        // row pointer leaves the loop.
        const std::unique_ptr<CVEK3Oblist> list = rules.GetAccumulator()->GetVoucherRows(invoice);
        for (int i = 0; i < list->Count(); ++i) {
            const auto* row = list->ItemAs<DO3Raportti>(i);
            // Account number, debit and credit. Credits are negative, so a voucher balances when
            // both amounts over all its rows add up to zero.
            rows.emplace_back(row->LUKU1, row->SUMMA1, row->SUMMA2);
        }
        return rows;
    }
};

// With a count of 0 the sales rows come from the VAT breakdown, so the freight has no row of its
// own: 3000 takes 50 + 10 = 60. Check of the balance: 94.40 - 14.40 - 60 - 20 = 0.
TEST_F(SalesPostingTest, OneSalesAccountPostsTheVatBreakdownByRate) {
    const std::unique_ptr<DO3Raportti> invoice = SavedInvoice();
    ASSERT_NEAR(invoice->LASKUSUMMA, 94.4, 1e-9);
    Settings().SalesAccountCount = 0;
    CBS1Mylatiliointi rules(db(), &database());
    ASSERT_EQ(rules.PostInvoice(*invoice), 0) << rules.Message().toStdString();
    using Row = std::tuple<std::int32_t, double, double>;
    // The freight charge is in the 24 % slot of the breakdown.
    EXPECT_EQ(Voucher(rules, *invoice),
              (std::vector<Row>{{1700, 94.4, 0}, {2939, 0, -14.4}, {3000, 0, -60}, {3030, 0, -20}}));
}

// With a count of 1 the freight is posted apart: 3000 keeps the 50 of its invoice row and 3100
// gets the 10 net of the charge. The VAT of both, 12 + 2.40, still meets in one row of 14.40,
// because both accounts refer to 2939.
TEST_F(SalesPostingTest, SeveralSalesAccountsPostRowsAndCharges) {
    const std::unique_ptr<DO3Raportti> invoice = SavedInvoice();
    Settings().SalesAccountCount = 1;
    CBS1Mylatiliointi rules(db(), &database());
    ASSERT_EQ(rules.PostInvoice(*invoice), 0) << rules.Message().toStdString();
    using Row = std::tuple<std::int32_t, double, double>;
    EXPECT_EQ(Voucher(rules, *invoice),
              (std::vector<Row>{{1700, 94.4, 0}, {2939, 0, -14.4}, {3000, 0, -50}, {3030, 0, -20}, {3100, 0, -10}}));
}

TEST_F(SalesPostingTest, AnInvoiceWhoseKeyRowIsGoneDoesNotBalanceAndStoresNothing) {
    const std::unique_ptr<DO3Raportti> invoice = SavedInvoice();
    invoice->LUKU3 = 2; // looked for among paid invoices, where it is not
    Settings().SalesAccountCount = 0;
    CBS1Mylatiliointi rules(db(), &database());
    // The refusal shows in three places: the return value 1, the text in Message() and a voucher
    // that reads back empty, so no part of it was stored before the balance was checked.
    EXPECT_EQ(rules.PostInvoice(*invoice), 1);
    EXPECT_EQ(rules.Message(), QStringLiteral("Tiliöinti ei täsmää"));
    EXPECT_EQ(Voucher(rules, *invoice), (std::vector<std::tuple<std::int32_t, double, double>>{}));
}

// The views read what is stored: the journal the voucher's rows as the
// posting table holds them, the VAT list the breakdown of the saved order.
// An invoice whose key row is not where its row says adds nothing to the list.
TEST_F(SalesPostingTest, TheJournalAndTheVatListShowTheStoredInvoice) {
    std::unique_ptr<DO3Raportti> invoice = SavedInvoice();
    // A day number counted from 30.12.1899; 45323 is 1.2.2024, the date in the headings below.
    invoice->LASKUPAIVA = 45323;
    invoice->NIMI = QStringLiteral("Asiakas Oy");
    Settings().SalesAccountCount = 0;
    CBS1Mylatiliointi rules(db(), &database());
    ASSERT_EQ(rules.PostInvoice(*invoice), 0) << rules.Message().toStdString();
    JournalRows journal;
    // The list of voucher rows lives only until the end of this statement, and the journal is read
    // after that.
    journal.AddRows(*rules.GetAccumulator()->GetVoucherRows(*invoice));
    journal.AddTotals();
    // One group for the voucher and one for the totals that AddTotals puts last. The total amounts
    // are padded on the left to 11 characters.
    ASSERT_EQ(journal.View().Groups().size(), 2U);
    EXPECT_EQ(journal.View().Groups().front().heading, QStringLiteral("001001 1.2.2024 Asiakas Oy"));
    EXPECT_EQ(journal.View().Groups().front().rows.size(), 4U);
    EXPECT_EQ(journal.View().Groups().back().rows.front(),
              (std::vector<QString>{QString(), QString(), QString(), QStringLiteral("      94.40"),
                                    QStringLiteral("     -94.40")}));

    CVEK3Oblist invoices;
    // The list takes ownership of what is added, so it gets copies and the invoice itself stays
    // with the test.
    invoices.Add(std::make_unique<DO3Raportti>(invoice.get()));
    auto paid = std::make_unique<DO3Raportti>(invoice.get());
    paid->LUKU3 = 2;
    invoices.Add(std::move(paid));
    VatListRows list;
    AddVatListInvoices(list, invoices, db());
    QStringList lines;
    for (const LedgerGroup& group : list.View().Groups()) {
        lines << QStringLiteral("# ") + group.heading;
        for (const std::vector<QString>& row : group.rows)
            lines << QStringList(row.begin(), row.end()).join(QLatin1Char('|'));
    }
    // The columns are rate, net, VAT and gross: 60 + 14.40 = 74.40 at 24 %, freight included, and
    // 20 at 0 %. The grand total equals that of the one invoice, which shows that the copy marked
    // as paid added neither a group nor an amount.
    EXPECT_EQ(lines,
              (QStringList{"# 001001 1.2.2024 Asiakas Oy", "|24.0%|      60.00|      14.40|      74.40",
                           "| 0.0%|      20.00|       0.00|      20.00", "Yht.||      80.00|      14.40|      94.40",
                           "# Yhteensä kaikki laskut", "|24.0%|      60.00|      14.40|      74.40",
                           "| 0.0%|      20.00|       0.00|      20.00", "Yht.||      80.00|      14.40|      94.40"}));
}

} // namespace
} // namespace orvel::test
