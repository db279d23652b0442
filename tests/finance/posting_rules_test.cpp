/*
 * Runs the posting of purchase invoices against real tables. A test adds purchase rows under a
 * list number, hands PostInvoice an invoice header with the same list, and reads the stored
 * posting rows back as text. The rules build a voucher only when none is stored for the invoice,
 * refuse one that is incomplete or out of balance, and can list or delete it through their
 * accumulator. The merging of rows by account is tested separately on an in-memory list.
 */
#include "finance/posting_rules.h"

#include "data/frames/object_list.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_tables_finance.h"
#include "data/reports/report_row.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

// Purchase invoices posted into OSLATILI on a fresh store: the chart of
// accounts and the VAT codes in the registers, the purchase rows in OSTORIVI.
class PostingRulesTest : public OlderFamilyTest {
protected:
    // Accounts are linked by record id, not by account number, so 1763 has to be stored before
    // 4000 can refer to it, and 4000 before the VAT code.
    PostingRulesTest() {
        const std::int32_t inputVat = AddAccount(1763, QStringLiteral("Alv-saamiset"), 0);
        AddAccount(2870, QStringLiteral("Ostovelat"), PostingRoleCode::DomesticPayables);
        AddAccount(1910, QStringLiteral("Kassa"), PostingRoleCode::Cash);
        purchases_ = AddAccount(4000, QStringLiteral("Ostot"), 0, inputVat);
        AddVatCode(1, purchases_);
        rows_ = std::make_unique<TDB1AOstorivi>(db(), false);
        Ready(*rows_);
    }

    // Returns the new record id for use as a link from other records. Failures are reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    std::int32_t AddAccount(std::int32_t number, const QString& name, std::int16_t role, std::int32_t vatAccount = 0) {
        DO3Kptili row;
        row.RecordId = database().NewRecordId();
        row.TILINO = number;
        row.TILINIMI = name;
        row.TILIKOODI = role;
        DO3Kptili::SetRefId(row.ALVKPTILI, vatAccount);
        TDB3Kptili table(&database(), true);
        EXPECT_EQ(table.AppendObject(&row), 0);
        return row.RecordId;
    }

    void AddVatCode(std::int16_t code, std::int32_t purchaseAccount) {
        DO3Alvkoodi row;
        row.RecordId = database().NewRecordId();
        row.ALVTUNNUS = code;
        row.ALVPROS = 24;
        DO3Kptili::SetRefId(row.OSTOKPTILI, purchaseAccount);
        TDB3Alvkoodi table(&database(), true);
        EXPECT_EQ(table.AppendObject(&row), 0);
    }

    // The row always carries VAT code 1, so passing account 0 makes the posting take the purchase
    // account from that code.
    void AddRow(std::int32_t list, std::int16_t number, double quantity, double price, std::int32_t account,
                bool inclusive) {
        COB1Ostorivi row;
        row.Ostolista = list;
        row.Ostorivi = number;
        row.Maara = quantity;
        row.Hinta = price;
        row.Kptili = account;
        row.Alvkoodi = 1;
        row.Hyvalvpros = 24;
        row.Sisalvpros = inclusive ? 24 : 0;
        ASSERT_EQ(rows_->AppendObject(&row), 0);
    }

    // Builds the invoice header as a report row: SUMMA5 holds the kind, such as cash, and SUMMA6
    // the type, where 1 is an EU purchase. The list number ties it to the purchase rows.
    static std::unique_ptr<DO3Raportti> Invoice(std::int32_t list, std::int32_t number, double total, int kind = 0,
                                                int type = 0) {
        auto invoice = std::make_unique<DO3Raportti>(list);
        invoice->LASKUNO = number;
        invoice->LASKUPAIVA = 45000;
        invoice->NIMI = QStringLiteral("Toimittaja Oy");
        invoice->LASKUSUMMA = total;
        invoice->LASKUTUSKURSSI = FimPerEur;
        invoice->SUMMA5 = kind;
        invoice->SUMMA6 = type;
        return invoice;
    }

    // Every stored posting row as "voucher account debit credit".
    std::vector<QString> Stored() {
        // Opened anew on each call, so the result reflects what is stored at that moment. The rows
        // come back by voucher and then account, which the expected lists rely on.
        TDB1ATilirivi table(db(), true, QString::fromLatin1(kPurchasePostingTable));
        std::vector<QString> rows;
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            COB1Tilirivi row;
            EXPECT_EQ(table.ReadInto(&row), 0);
            rows.push_back(
                QStringLiteral("%1 %2 %3 %4").arg(row.Tosite).arg(row.Tilino).arg(row.Debet).arg(row.Kredit));
        }
        return rows;
    }

    // Record id of account 4000, not its number.
    std::int32_t purchases_ = 0;
    std::unique_ptr<TDB1AOstorivi> rows_;
};

TEST_F(PostingRulesTest, AVoucherIsBuiltOnceStoredByAccountAndListedWithNames) {
    AddRow(77, 1, 1, 100, 4000, false);
    AddRow(77, 2, 2, 62, 0, true); // accounts from VAT code 1
    // Belongs to another list and must stay out: included, it would raise the 200 on account 4000
    // to 250.
    AddRow(78, 1, 1, 50, 4000, false);
    CBS1Oslatiliointi rules(db(), &database());
    const std::unique_ptr<DO3Raportti> invoice = Invoice(77, 5001, 248);
    ASSERT_EQ(rules.PostInvoice(*invoice), 0) << rules.Message().toStdString();
    // Row 1 gives 100 net and 24 VAT, row 2 splits 2 x 62 = 124 into the same amounts, so 200 + 48
    // matches the total of 248.
    const std::vector<QString> expected{"5001 1763 48 0", "5001 2870 0 -248", "5001 4000 200 0"};
    EXPECT_EQ(Stored(), expected);

    // Built once: posting again leaves the rows as they are.
    ASSERT_EQ(rules.PostInvoice(*invoice), 0);
    EXPECT_EQ(Stored(), expected);

    // The listed rows repeat the invoice header and add the account number in LUKU1, its name in
    // TEKSTI1, the debit in SUMMA1 and the negative credit in SUMMA2.
    std::unique_ptr<CVEK3Oblist> rows = rules.GetAccumulator()->GetVoucherRows(*invoice);
    ASSERT_EQ(rows->Count(), 3);
    const auto* first = rows->ItemAs<DO3Raportti>(0);
    EXPECT_EQ(first->LISTA, 77);
    EXPECT_EQ(first->LASKUNO, 5001);
    EXPECT_EQ(first->LASKUPAIVA, 45000);
    EXPECT_EQ(first->NIMI, QStringLiteral("Toimittaja Oy"));
    EXPECT_EQ(first->LUKU1, 1763);
    EXPECT_EQ(first->TEKSTI1, QStringLiteral("Alv-saamiset"));
    EXPECT_DOUBLE_EQ(first->SUMMA1, 48);
    EXPECT_EQ(rows->ItemAs<DO3Raportti>(1)->TEKSTI1, QStringLiteral("Ostovelat"));
    EXPECT_DOUBLE_EQ(rows->ItemAs<DO3Raportti>(1)->SUMMA2, -248);
}

TEST_F(PostingRulesTest, AnUnbalancedOrIncompleteVoucherIsRefusedAndNothingIsStored) {
    AddRow(77, 1, 1, 100, 4000, false);
    CBS1Oslatiliointi rules(db(), &database());
    // The row comes to 100 + 24 = 124, one short of the invoice total.
    EXPECT_EQ(rules.PostInvoice(*Invoice(77, 5002, 125)), 1);
    EXPECT_EQ(rules.Message(), QStringLiteral("Tiliöinti ei täsmää"));
    EXPECT_EQ(Stored(), std::vector<QString>());

    // An EU purchase: no account carries role 201.
    EXPECT_EQ(rules.PostInvoice(*Invoice(77, 5003, 124, 0, 1)), 1);
    EXPECT_EQ(rules.Message(), QStringLiteral("Lasku 5003:\nTilikartasta puuttuu tili, jonka tilikoodi on 201"));
    EXPECT_EQ(Stored(), std::vector<QString>());

    // Below one cent is no imbalance.
    EXPECT_EQ(rules.PostInvoice(*Invoice(77, 5004, 124.004)), 0) << rules.Message().toStdString();
}

// Once a voucher is stored, PostInvoice checks the stored rows instead of building new ones, so a
// hand edit survives and its imbalance is reported.
TEST_F(PostingRulesTest, AHandEditThatBreaksTheBalanceIsReportedUntilTheVoucherIsRebuilt) {
    AddRow(77, 1, 1, 100, 4000, false);
    CBS1Oslatiliointi rules(db(), &database());
    const std::unique_ptr<DO3Raportti> invoice = Invoice(77, 5005, 124, kCashInvoiceKind);
    ASSERT_EQ(rules.PostInvoice(*invoice), 0);
    {
        TDB1ATilirivi table(db(), true, QString::fromLatin1(kPurchasePostingTable));
        // Both key fields, voucher and account, are needed to reach the one row.
        ASSERT_TRUE(table.LocateKey({5005, 4000}, 2));
        COB1Tilirivi row;
        ASSERT_EQ(table.EditReadInto(&row), 0);
        // 99 + 24 - 124 leaves the voucher one short.
        row.Debet = 99;
        ASSERT_EQ(table.UpdateObject(&row, 0), 0);
    }
    EXPECT_EQ(rules.PostInvoice(*invoice), 1);
    EXPECT_EQ(rules.Message(), QStringLiteral("Tiliöinti ei täsmää"));
    EXPECT_EQ(Stored(), (std::vector<QString>{"5005 1763 24 0", "5005 1910 0 -124", "5005 4000 99 0"}));

    // With the stored voucher gone, the next call builds it again from the purchase rows, which
    // still hold 100.
    ASSERT_EQ(rules.GetAccumulator()->DeleteVoucher(5005), 0);
    EXPECT_EQ(rules.PostInvoice(*invoice), 0);
    EXPECT_EQ(Stored(), (std::vector<QString>{"5005 1763 24 0", "5005 1910 0 -124", "5005 4000 100 0"}));
}

// The order of first appearance differs from account order here, as 3000 comes before 2939;
// sorting by account would fail the test.
TEST(PostingMergeTest, RowsOfOneAccountMergeInTheOrderAccountsFirstAppear) {
    auto rows = std::make_unique<CVEK3Oblist>();
    const auto add = [&](std::int32_t account, double debit, double credit) {
        auto row = std::make_unique<DO3Raportti>(1);
        row->LUKU1 = account;
        row->SUMMA1 = debit;
        row->SUMMA2 = credit;
        rows->Add(std::move(row));
    };
    add(1700, 124, 0);
    add(3000, 0, -100);
    add(2939, 0, -24);
    add(1700, 62, 0);
    add(2939, 0, -12);
    add(3000, 0, -50);
    // The list is moved in, so rows must not be used afterwards.
    const std::unique_ptr<CVEK3Oblist> merged = CBS1Tilirivi::MergeByAccount(std::move(rows));
    // Stops the test on a wrong count before the loop reads rows by index.
    ASSERT_EQ(merged->Count(), 3);
    const std::vector<std::tuple<std::int32_t, double, double>> expected{
        {1700, 186, 0}, {3000, 0, -150}, {2939, 0, -36}};
    for (int i = 0; i < 3; ++i) {
        const auto* row = merged->ItemAs<DO3Raportti>(i);
        EXPECT_EQ(row->LUKU1, std::get<0>(expected[static_cast<std::size_t>(i)]));
        EXPECT_DOUBLE_EQ(row->SUMMA1, std::get<1>(expected[static_cast<std::size_t>(i)]));
        EXPECT_DOUBLE_EQ(row->SUMMA2, std::get<2>(expected[static_cast<std::size_t>(i)]));
    }
}

} // namespace
} // namespace orvel::test
