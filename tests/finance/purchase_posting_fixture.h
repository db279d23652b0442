#pragma once

// Purchase invoices on a fresh store, ready to be posted into OSLATILI: a
// chart of accounts (payables 2870 on role 200, cash 1910 on role 8,
// purchases 4000 linked to the input VAT account 1763), VAT code 1 on the
// purchase account, and purchase rows added per test.

#include "data/purchases/purchase_tables.h"
#include "data/registers/register_tables_finance.h"
#include "data/reports/report_row.h"
#include "finance/posting_builders.h"
#include "finance/posting_rules.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel::test {

class PurchasePostingFixture : public OlderFamilyTest {
protected:
    PurchasePostingFixture() {
        const std::int32_t inputVat = AddAccount(1763, QStringLiteral("Alv-saamiset"), 0);
        AddAccount(2870, QStringLiteral("Ostovelat"), PostingRoleCode::DomesticPayables);
        AddAccount(1910, QStringLiteral("Kassa"), PostingRoleCode::Cash);
        const std::int32_t purchases = AddAccount(4000, QStringLiteral("Ostot"), 0, inputVat);
        AddAccount(4010, QStringLiteral("Ostot 2"), 0, inputVat);
        DO3Alvkoodi code;
        code.RecordId = database().NewRecordId();
        code.ALVTUNNUS = 1;
        code.ALVPROS = 24;
        DO3Kptili::SetRefId(code.OSTOKPTILI, purchases);
        TDB3Alvkoodi codes(&database(), true);
        EXPECT_EQ(codes.AppendObject(&code), 0);
        rows_ = std::make_unique<TDB1AOstorivi>(db(), false);
        Ready(*rows_);
    }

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

    // A row at 24 % VAT on prices without VAT.
    void AddPurchaseRow(std::int32_t list, std::int16_t number, double quantity, double price,
                        std::int32_t account = 4000) {
        COB1Ostorivi row;
        row.Ostolista = list;
        row.Ostorivi = number;
        row.Maara = quantity;
        row.Hinta = price;
        row.Kptili = account;
        row.Alvkoodi = 1;
        row.Hyvalvpros = 24;
        ASSERT_EQ(rows_->AppendObject(&row), 0);
    }

    // Deletes every purchase row of the list.
    void DropPurchaseRows(std::int32_t list) {
        rows_->SetRangeInt(list);
        for (rows_->VEKTable->First(); !rows_->VEKTable->Eof(); rows_->VEKTable->First())
            ASSERT_EQ(rows_->DeleteRecord(), 0);
    }

    static std::unique_ptr<DO3Raportti> PurchaseInvoice(std::int32_t list, std::int32_t number, double total,
                                                        int kind = 0) {
        auto invoice = std::make_unique<DO3Raportti>(list);
        invoice->LASKUNO = number;
        invoice->LASKUPAIVA = 45000 + list;
        invoice->NIMI = QStringLiteral("Toimittaja %1").arg(list);
        invoice->LASKUSUMMA = total;
        invoice->LASKUTUSKURSSI = FimPerEur;
        invoice->SUMMA5 = kind;
        return invoice;
    }

    // Every stored purchase posting row as "voucher account debit credit".
    std::vector<QString> StoredPostings() {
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

    // Sets Debet and Kredit of the stored row of the voucher and account.
    void EditPosting(std::int32_t voucher, std::int32_t account, double debit, double credit) {
        TDB1ATilirivi table(db(), true, QString::fromLatin1(kPurchasePostingTable));
        ASSERT_TRUE(table.LocateKey({voucher, account}, 2));
        COB1Tilirivi row;
        ASSERT_EQ(table.EditReadInto(&row), 0);
        row.Debet = debit;
        row.Kredit = credit;
        ASSERT_EQ(table.UpdateObject(&row, 0), 0);
    }

private:
    std::unique_ptr<TDB1AOstorivi> rows_;
};

} // namespace orvel::test
