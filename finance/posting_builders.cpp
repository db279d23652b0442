/*
 * Turns an invoice into a draft voucher of account postings, with one builder for purchases and
 * one for sales. Each posts the counter side first (payables, cash or receivables), then the rows,
 * VAT breakdown or charges through the helpers, and rounds once at the end. Credits carry a minus
 * sign, so a voucher balances when both columns add up to zero. When no account is found for a
 * role or VAT code, the problem is noted and the amount goes to account 0; building goes on, so
 * the caller has to look at Problems and Balances.
 */
#include "finance/posting_builders.h"

#include "core/money.h"
#include "core/settings_values.h"

#include <cmath>
#include <cstdlib>

namespace orvel {

namespace {

// Each text is kept once, as several rows can meet the same missing account.
void NoteProblem(VoucherDraft& voucher, const QString& problem) {
    if (!voucher.Problems.contains(problem))
        voucher.Problems << problem;
}

// The account of the role; a role no account carries is named.
std::int32_t RoleAccount(PostingAccounts& accounts, std::int16_t role, VoucherDraft& voucher) {
    const std::int32_t account = accounts.AccountByRole(role);
    if (account == 0)
        NoteProblem(voucher, QStringLiteral("Tilikartasta puuttuu tili, jonka tilikoodi on %1").arg(role));
    return account;
}

// The sales sign rule: a positive amount is a credit, any other a debit; a
// credit note the other way round, its negative amounts debits.
void AddBySalesSign(VoucherDraft& voucher, std::int32_t account, double amount, int kind) {
    // An ordinary 50 becomes a credit of -50 and an ordinary -50 a debit of 50; on a credit note
    // -50 is a debit of 50.
    const bool credit = kind != kCreditNoteKind ? amount > 0 : !(amount < 0);
    if (credit)
        voucher.Add(account, 0, -std::abs(amount));
    else
        voucher.Add(account, std::abs(amount), 0);
}

// The purchase account of the VAT code and, as a side effect, its VAT account.
void PurchaseAccountsOfVatCode(PostingAccounts& accounts, std::int16_t code, std::int32_t& account,
                               std::int32_t& vatAccount) {
    // An unknown code leaves both accounts as the caller set them, and the caller then tests the
    // account for 0.
    if (const auto codeAccounts = accounts.AccountsOfVatCode(code)) {
        account = codeAccounts->purchase;
        accounts.VatAccountOf(account, vatAccount);
    }
}

void SalesAccountsOfVatCode(PostingAccounts& accounts, std::int16_t code, std::int32_t& account,
                            std::int32_t& vatAccount) {
    if (const auto codeAccounts = accounts.AccountsOfVatCode(code)) {
        account = codeAccounts->sales;
        accounts.VatAccountOf(account, vatAccount);
    }
}

void PostPurchaseRow(const PostingInvoice& invoice, const PurchaseRowValues& row, PostingAccounts& accounts,
                     VoucherDraft& voucher) {
    if (IsZeroAt(row.Maara, 2) || IsZeroAt(row.Hinta, 2))
        return;
    double amount = row.Maara * row.Hinta;
    amount -= DiscountFromText(amount, row.Alennus);
    // Document rates are markkas per currency unit: a euro document carries
    // 5.94573, so its amounts stay as they are.
    if (static_cast<long long>(invoice.Rate * 100000) != 100000) {
        if (invoice.Rate <= 0) {
            NoteProblem(voucher, QStringLiteral("Laskun valuuttakurssi puuttuu"));
            return;
        }
        // Turns the amount into euros by way of markkas: at a rate of 2.972865, half of 5.94573,
        // 100 becomes 50.
        amount *= invoice.Rate / FimPerEur;
    }
    double net = amount;
    double vat = row.Hyvalvpros * amount * 0.01;
    // A nonzero Sisalvpros means the amount includes VAT, taken out at the rate in Hyvalvpros: 124
    // at 24 gives net 100 and VAT 24. Otherwise the VAT comes on top of the amount.
    if (!IsZeroAt(row.Sisalvpros, 2)) {
        net = amount * 100 / (100 + row.Hyvalvpros);
        vat = amount - net;
    }
    const bool creditNote = invoice.Kind == kCreditNoteKind;
    std::int32_t account = row.Kptili;
    std::int32_t vatAccount = row.Kpalvtili;
    // The row's own account wins; only a row without one goes by VAT code, which may also replace
    // the row's VAT account.
    if (account == 0) {
        PurchaseAccountsOfVatCode(accounts, row.Alvkoodi, account, vatAccount);
        if (account == 0)
            NoteProblem(voucher, QStringLiteral("Alv-koodille %1 ei löydy ostotiliä").arg(row.Alvkoodi));
    }
    // A credit note's amounts go to the credit column with their own sign: a net of -100 is a
    // credit of -100, against the payables debit made by BuildPurchaseVoucher.
    voucher.Add(account, creditNote ? 0 : net, creditNote ? net : 0);
    if (IsZeroAt(vat, 2))
        return;
    if (vatAccount == 0)
        accounts.VatAccountOf(account, vatAccount);
    voucher.Add(vatAccount, creditNote ? 0 : vat, creditNote ? vat : 0);
}

void PostByVatBreakdown(const PostingInvoice& invoice, const SalesVatSlots& breakdown, PostingAccounts& accounts,
                        VoucherDraft& voucher) {
    for (int i = 0; i < SalesVatSlots::kSlots; ++i) {
        const VatSlot& slot = breakdown.Slots[static_cast<std::size_t>(i)];
        if (slot.key < 0 || (i == 0 && IsZeroAt(slot.vat, 2)))
            continue;
        const double net = RoundHalfAway(slot.net, 2);
        const double vat = RoundHalfAway(slot.vat, 2);
        // Keys are tenths of a percent, so 255 is 25.5. A rate without a revenue role is noted,
        // and its net and VAT both go to account 0.
        const double percent = slot.key / 10.0;
        const std::int16_t role = RevenueRoleOfRate(percent);
        std::int32_t account = 0;
        if (role != 0)
            account = RoleAccount(accounts, role, voucher);
        else
            NoteProblem(voucher, QStringLiteral("Alv-prosentille %1 ei ole myyntitilin tilikoodia").arg(percent));
        AddBySalesSign(voucher, account, net, invoice.Kind);
        if (IsZeroAt(vat, 2))
            continue;
        std::int32_t vatAccount = 0;
        if (account != 0)
            accounts.VatAccountOf(account, vatAccount);
        AddBySalesSign(voucher, vatAccount, vat, invoice.Kind);
    }
}

void PostSalesRow(const PostingInvoice& invoice, const SalesPostingRow& row, PostingAccounts& accounts,
                  VoucherDraft& voucher) {
    std::int32_t account = row.Kptili;
    std::int32_t vatAccount = 0;
    // The row's own account comes first, then its group's, then the VAT code's. Only the last
    // brings a VAT account along; the others get theirs below, when there is VAT to post.
    if (account == 0)
        account = accounts.GroupSalesAccount(row.Ryhma);
    if (account == 0) {
        SalesAccountsOfVatCode(accounts, row.Alvkoodi, account, vatAccount);
        if (account == 0)
            NoteProblem(voucher, QStringLiteral("Alv-koodille %1 ei löydy myyntitiliä").arg(row.Alvkoodi));
    }
    AddBySalesSign(voucher, account, row.Net, invoice.Kind);
    if (IsZeroAt(row.Vat, 2))
        return;
    if (vatAccount == 0)
        accounts.VatAccountOf(account, vatAccount);
    AddBySalesSign(voucher, vatAccount, row.Vat, invoice.Kind);
}

void PostCharge(const PostingInvoice& invoice, std::int16_t role, double percent, double amount,
                PostingAccounts& accounts, VoucherDraft& voucher) {
    double net = amount;
    double vat = 0;
    if (!IsZeroAt(percent, 1)) {
        // The charge includes its VAT. The net is rounded first and the VAT is the rest, so the
        // two add up to the amount: 12.40 at 24 gives 10.00 and 2.40.
        net = RoundHalfAway(amount * 100 / (100 + percent), 2);
        vat = RoundHalfAway(amount - net, 2);
    }
    // Asked directly and not through RoleAccount, because a missing charge account is no problem
    // yet: the charge falls back to a sales account, at zero VAT chosen by invoice type, and only
    // that one missing is noted.
    std::int32_t account = accounts.AccountByRole(role);
    if (account == 0) {
        std::int16_t fallback = PostingRoleCode::SalesHighRate;
        if (IsZeroAt(percent, 1))
            fallback = invoice.Type == 1   ? PostingRoleCode::SalesEuropeanUnion
                       : invoice.Type == 2 ? PostingRoleCode::SalesOutsideUnion
                                           : PostingRoleCode::SalesWithoutVat;
        account = RoleAccount(accounts, fallback, voucher);
    }
    AddBySalesSign(voucher, account, net, invoice.Kind);
    if (IsZeroAt(vat, 2))
        return;
    std::int32_t vatAccount = 0;
    if (account != 0)
        accounts.VatAccountOf(account, vatAccount);
    AddBySalesSign(voucher, vatAccount, vat, invoice.Kind);
}

} // namespace

void VoucherDraft::Add(std::int32_t account, double debit, double credit) {
    // Keeps one line per account, in the order of first posting. Debits and credits add up
    // separately and are not netted, so an account can show both.
    for (PostingLine& line : lines_) {
        if (line.Tilino == account) {
            line.Debet += debit;
            line.Kredit += credit;
            return;
        }
    }
    lines_.push_back({account, debit, credit});
}

// Rounds the sums and not the single postings: three of 0.333 to one account give 1.00, where
// rounding each would give 0.99.
void VoucherDraft::RoundPostings() {
    for (PostingLine& line : lines_) {
        line.Debet = RoundHalfAway(line.Debet, 2);
        line.Kredit = RoundHalfAway(line.Kredit, 2);
    }
}

double VoucherDraft::Balance() const {
    double sum = 0;
    for (const PostingLine& line : lines_)
        sum += line.Debet + line.Kredit;
    return sum;
}

// Counts in cents and cuts off the fraction, so a difference below one cent passes and 0.01 does
// not. Rounding to six decimals keeps a cent computed as 0.99999999 from being cut to 0.
bool VoucherDraft::Balances() const {
    // Rounded first, so that 0.3 - 0.1 - 0.2 is not a cent off.
    return static_cast<long long>(RoundHalfAway(Balance() * 100, 6)) == 0;
}

void PostingAccounts::VatAccountOf(std::int32_t account, std::int32_t& vatAccount) {
    // A linked account wins even over one already set. Without a link a set vatAccount stays, and
    // a zero one becomes the account itself, which puts the VAT on the same line as the net.
    if (const auto linked = LinkedVatAccount(account); linked && *linked != 0)
        vatAccount = *linked;
    if (vatAccount == 0)
        vatAccount = account;
}

std::int16_t RevenueRoleOfRate(double percent) {
    // Compared as whole tenths of a percent: 25.5 gives 255, the high rate, while 13.5 gives 135,
    // which fits no group and returns 0.
    const long long key = std::llround(percent * 10);
    if (key == 0)
        return PostingRoleCode::SalesWithoutVat;
    if (key == 80 || key == 90 || key == 100)
        return PostingRoleCode::SalesLowRate;
    if (key == 120 || key == 130 || key == 140)
        return PostingRoleCode::SalesMiddleRate;
    if (key >= 220)
        return PostingRoleCode::SalesHighRate;
    return 0;
}

VoucherDraft BuildPurchaseVoucher(const PostingInvoice& invoice, const std::vector<PurchaseRowValues>& rows,
                                  PostingAccounts& accounts) {
    VoucherDraft voucher;
    if (invoice.Type >= 0 && invoice.Type <= 2) {
        // Counts on from DomesticPayables by type, so the three payables role codes have to stay
        // consecutive. Other types, and kinds not listed below, get no counter posting.
        const auto payables = static_cast<std::int16_t>(PostingRoleCode::DomesticPayables + invoice.Type);
        if (invoice.Kind == kCashInvoiceKind)
            voucher.Add(RoleAccount(accounts, PostingRoleCode::Cash, voucher), 0, -invoice.Total);
        else if (invoice.Kind == kCreditNoteKind)
            voucher.Add(RoleAccount(accounts, payables, voucher), std::abs(invoice.Total), 0);
        else if (invoice.Kind == 0 || invoice.Kind == 3 || invoice.Kind == 4)
            voucher.Add(RoleAccount(accounts, payables, voucher), 0, -invoice.Total);
    }
    for (const PurchaseRowValues& row : rows)
        PostPurchaseRow(invoice, row, accounts, voucher);
    voucher.RoundPostings();
    return voucher;
}

VoucherDraft BuildSalesVoucher(const PostingInvoice& invoice, const SalesPostingSource& source,
                               PostingAccounts& accounts) {
    VoucherDraft voucher;
    const std::int16_t receivables =
        invoice.Kind == kCashInvoiceKind ? PostingRoleCode::Cash : PostingRoleCode::SalesReceivables;
    const std::int32_t receivableAccount = RoleAccount(accounts, receivables, voucher);
    // The total keeps its sign: a credit note of -124 is a credit of -124, against debits of 100
    // net and 24 VAT.
    if (invoice.Kind == kCreditNoteKind)
        voucher.Add(receivableAccount, 0, invoice.Total);
    else
        voucher.Add(receivableAccount, invoice.Total, 0);

    // With no sales accounts counted, the rows are not used: type 0 is split by VAT rate, types 1
    // and 2 go whole to one sales account without VAT, and another type gets only the receivable.
    if (source.SalesAccountCount == 0) {
        if (invoice.Type == 0) {
            if (source.VatSlots)
                PostByVatBreakdown(invoice, *source.VatSlots, accounts, voucher);
        } else if (invoice.Type == 1 || invoice.Type == 2) {
            const std::int16_t role =
                invoice.Type == 1 ? PostingRoleCode::SalesEuropeanUnion : PostingRoleCode::SalesOutsideUnion;
            const std::int32_t account = RoleAccount(accounts, role, voucher);
            if (invoice.Kind == kCreditNoteKind)
                voucher.Add(account, std::abs(invoice.Total), 0);
            else
                voucher.Add(account, 0, -invoice.Total);
        }
    } else {
        for (const SalesPostingRow& row : source.Rows)
            PostSalesRow(invoice, row, accounts, voucher);
        // The charges share one VAT rate, and those that are zero at two decimals post nothing.
        if (source.Charges) {
            const SalesPostingCharges& charges = *source.Charges;
            const struct {
                std::int16_t role;
                double amount;
            } items[] = {{PostingRoleCode::FreightCharge, charges.Toimkulut},
                         {PostingRoleCode::TransportInsurance, charges.Kuljvaksumma},
                         {PostingRoleCode::InvoicingSurcharge, charges.Laskutuslisa},
                         {PostingRoleCode::CollectionSurcharge, charges.Perintalisa}};
            for (const auto& item : items)
                if (!IsZeroAt(item.amount, 2))
                    PostCharge(invoice, item.role, charges.Alvpros, item.amount, accounts, voucher);
        }
    }
    voucher.RoundPostings();
    return voucher;
}

} // namespace orvel
