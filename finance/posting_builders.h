#pragma once

#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "sales/model/sales_vat_slots.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel {

// The role codes (TILIKOODI of KPTILI) that mark the accounts the postings of
// invoices go to.
namespace PostingRoleCode {
inline constexpr std::int16_t Cash = 8; // receivable of a cash sale, payable of a cash purchase
inline constexpr std::int16_t SalesReceivables = 10;
inline constexpr std::int16_t SalesHighRate = 50;   // 22 % and above
inline constexpr std::int16_t SalesMiddleRate = 51; // 12, 13 or 14 %
inline constexpr std::int16_t SalesLowRate = 52;    // 8, 9 or 10 %
inline constexpr std::int16_t SalesWithoutVat = 53; // domestic, VAT-free
inline constexpr std::int16_t SalesEuropeanUnion = 56;
inline constexpr std::int16_t SalesOutsideUnion = 57;
inline constexpr std::int16_t FreightCharge = 60;       // Toimkulut
inline constexpr std::int16_t TransportInsurance = 61;  // Kuljvaksumma
inline constexpr std::int16_t InvoicingSurcharge = 62;  // Laskutuslisa
inline constexpr std::int16_t CollectionSurcharge = 63; // Perintalisa
inline constexpr std::int16_t DomesticPayables = 200;   // 200 + purchase invoice type
inline constexpr std::int16_t EuropeanUnionPayables = 201;
inline constexpr std::int16_t OutsideUnionPayables = 202;
} // namespace PostingRoleCode

// Invoice kinds (Laskulaji) the builders tell apart.
inline constexpr int kCashInvoiceKind = 1;
inline constexpr int kCreditNoteKind = 2;

// One posting row of a voucher: account, debit (positive) and credit (stored
// negative), in euros.
struct PostingLine {
    std::int32_t Tilino = 0;
    double Debet = 0;
    double Kredit = 0;
};

// A voucher being built in memory: rows of the same account merge into one,
// in the order in which accounts first appear. Accounts the registers could
// not supply are named in Problems and the voucher is not stored.
class VoucherDraft {
public:
    void Add(std::int32_t account, double debit, double credit);
    // Debet and Kredit of every row rounded to 2 decimals, halves away from zero.
    void RoundPostings();
    // Sum of Debet plus Kredit over the rows.
    double Balance() const;
    // True when the balance truncated to whole cents is zero, that is, when it
    // is off by less than one cent either way.
    bool Balances() const;
    const std::vector<PostingLine>& Lines() const { return lines_; }

    QStringList Problems;

private:
    std::vector<PostingLine> lines_;
};

// The accounts of the chart of accounts (KPTILI) and the VAT codes (ALVKOODI)
// the builders look up, among live rows of accounting period 0.
class PostingAccounts {
public:
    virtual ~PostingAccounts() = default;
    // The account carrying the role code; 0 when none.
    virtual std::int32_t AccountByRole(std::int16_t role) = 0;
    // Null when no live account of period 0 has the number; else the number
    // of the VAT account it links (0 when it links none).
    virtual std::optional<std::int32_t> LinkedVatAccount(std::int32_t account) = 0;
    // The numbers of the sales and purchase accounts of the live VAT code
    // (0 when the code does not link one); null when there is no such code.
    struct VatCodeAccounts {
        std::int32_t sales = 0;
        std::int32_t purchase = 0;
    };
    virtual std::optional<VatCodeAccounts> AccountsOfVatCode(std::int16_t code) = 0;
    // Myyntitili of the product group; 0 when the group has none or is not found.
    virtual std::int32_t GroupSalesAccount(const QString& group) = 0;

    // The VAT account of an account: the one it links when it is found and
    // links one; when vatAccount is still 0 afterwards, the account itself.
    void VatAccountOf(std::int32_t account, std::int32_t& vatAccount);
};

// The invoice fields of a report row that the builders read.
struct PostingInvoice {
    std::int32_t Voucher = 0; // LASKUNO
    double Total = 0;         // LASKUSUMMA, euros with VAT
    double Rate = 0;          // LASKUTUSKURSSI, markkas per currency unit
    int Kind = 0;             // Laskulaji (SUMMA5)
    int Type = 0;             // Laskutyyppi (SUMMA6): 0 domestic, 1 EU, 2 outside EU
};

// The purchase voucher: the payable on role 200 + type (role 8 for a cash
// invoice; debit for a credit note), then each row's net on its Kptili (or
// the purchase account of its VAT code) and its VAT on Kpalvtili (or the VAT
// account linked to the net account). Rows whose Maara or Hinta is zero are
// passed over. Amounts of a foreign-currency document are turned into euros
// with Rate / FimPerEur. The voucher is rounded to cents at the end.
VoucherDraft BuildPurchaseVoucher(const PostingInvoice& invoice, const std::vector<PurchaseRowValues>& rows,
                                  PostingAccounts& accounts);

// One sales row as the row walk of the sales voucher reads it: its accounts
// and the net and VAT amounts of COB1Myynrivi::CalculateTotals.
struct SalesPostingRow {
    std::int32_t Kptili = 0;
    QString Ryhma;
    std::int16_t Alvkoodi = 0;
    double Net = 0;
    double Vat = 0;
};

// The charges of a sales document header; all include VAT at Alvpros.
struct SalesPostingCharges {
    double Toimkulut = 0;
    double Kuljvaksumma = 0;
    double Laskutuslisa = 0;
    double Perintalisa = 0;
    double Alvpros = 0;
};

// What the sales voucher is built from. With one sales account
// (SalesAccountCount 0) a domestic invoice takes its VAT breakdown (null when
// the invoice's key row or order could not be read); with several, the rows
// and the header charges (null when the header could not be read).
struct SalesPostingSource {
    int SalesAccountCount = 0;
    std::optional<SalesVatSlots> VatSlots;
    std::vector<SalesPostingRow> Rows;
    std::optional<SalesPostingCharges> Charges;
};

// The sales voucher: the receivable on role 10 (role 8 for a cash invoice,
// credit for a credit note), then the revenue and VAT by the sales sign rule:
// by VAT rate onto roles 50 to 53 (one sales account, domestic), onto role 56
// or 57 (one sales account, EU or outside), or by row onto the row's account,
// its group's sales account or its VAT code's sales account, with the charges
// on roles 60 to 63. Rounded to cents at the end.
VoucherDraft BuildSalesVoucher(const PostingInvoice& invoice, const SalesPostingSource& source,
                               PostingAccounts& accounts);

// The revenue role of a VAT rate in percent: 0 → 53, 8-10 → 52, 12-14 → 51,
// 22 and above → 50; 0 for any other rate.
std::int16_t RevenueRoleOfRate(double percent);

} // namespace orvel
