#pragma once

#include "finance/posting_builders.h"
#include "finance/stored_vouchers.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orvel {

class CVEK3Oblist;
class DO3Raportti;
class TDB1ATilirivi;
class TVEK1Database;
class TVEK3Database;

// The table names of the two posting tables (Tilirivi layout).
inline constexpr const char* kSalesPostingTable = "MYLATILI";
inline constexpr const char* kPurchasePostingTable = "OSLATILI";

// The chart of accounts (KPTILI) and the VAT codes (ALVKOODI) as the posting
// builders look them up: live rows, accounting period 0. Each answer is kept
// for the object's life, as a report run posts many invoices on the same few
// accounts. A register table that cannot be opened shows its message and
// throws SilentAbort, as every register look-up does.
class RegisterPostingAccounts : public PostingAccounts {
public:
    std::int32_t AccountByRole(std::int16_t role) override;
    std::optional<std::int32_t> LinkedVatAccount(std::int32_t account) override;
    std::optional<VatCodeAccounts> AccountsOfVatCode(std::int16_t code) override;
    std::int32_t GroupSalesAccount(const QString& group) override;

    // TILINAME of the live account of the period and number; empty when none.
    QString AccountName(std::int32_t account, std::int32_t period);

private:
    std::map<std::int16_t, std::int32_t> roles_;
    std::map<std::int32_t, std::optional<std::int32_t>> links_;
    std::map<std::int16_t, std::optional<VatCodeAccounts>> vatCodes_;
    std::map<QString, std::int32_t> groups_;
    std::map<std::int32_t, QString> names_;
};

// The posting accumulator: one posting table, restricted to the voucher it
// handled last, and the account look-ups of the builders.
//
// A voucher is written whole or not at all: StoreVoucher appends its rows in
// one transaction of the newer store, whose connection carries the older
// tables too.
class CLK1Tilirivi {
public:
    // Its own table of that name (created when missing) on the older database
    // (module 4 of the session when null); transactions on database (the
    // default database when null, which the session installs).
    explicit CLK1Tilirivi(const QString& tableName, TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    // The table of a posting list, not owned; the invoices' rows are read on
    // older (module 4 of the session when null).
    explicit CLK1Tilirivi(TDB1ATilirivi* table, TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    ~CLK1Tilirivi();
    CLK1Tilirivi(const CLK1Tilirivi&) = delete;
    CLK1Tilirivi& operator=(const CLK1Tilirivi&) = delete;

    // Restricts the table to the invoice's voucher (Tosite = LASKUNO); the
    // restriction stays. True when the voucher has rows.
    bool HasPostings(const DO3Raportti& invoice);
    // Appends the rows of the voucher, all in one transaction; 0 when
    // written, 1 when any row failed or no transaction could be begun
    // (nothing is written then).
    int StoreVoucher(std::int32_t voucher, const VoucherDraft& draft);
    // Deletes every row of the voucher in one transaction; 0 when done.
    int DeleteVoucher(std::int32_t voucher);
    // The voucher's rows deleted and the draft's appended in one transaction:
    // 0 when done; 1 leaves the rows as they were.
    int ReplaceVoucher(std::int32_t voucher, const VoucherDraft& draft);
    // Sum of Debet plus Kredit over the restricted rows; the table is left on
    // its first row.
    double GetBalance();
    // The voucher's rows as report rows in the order of the index (by
    // account): LISTA, LASKUNO, LASKUPAIVA and NIMI of the invoice, LUKU1 the
    // account, TEKSTI1 its name (period 0), SUMMA1 the debit, SUMMA2 the credit.
    std::unique_ptr<CVEK3Oblist> GetVoucherRows(const DO3Raportti& invoice);
    // The same voucher rows made of rows already read.
    std::unique_ptr<CVEK3Oblist> VoucherRowsOf(const DO3Raportti& invoice, std::span<const PostingLine> lines);
    // The stored rows of the vouchers numbered first to last, by voucher, read
    // in one statement: a long list reads its vouchers at once rather than
    // one by one.
    StoredVouchers ReadVouchers(std::int32_t first, std::int32_t last);

    std::int32_t AccountByRole(std::int16_t role) { return accounts_.AccountByRole(role); }
    QString AccountName(std::int32_t account, std::int32_t period) { return accounts_.AccountName(account, period); }
    RegisterPostingAccounts& Accounts() { return accounts_; }
    TDB1ATilirivi& Table() { return *table_; }
    TVEK1Database* OlderDatabase() const { return older_; }

private:
    std::unique_ptr<TDB1ATilirivi> ownTable_;
    TDB1ATilirivi* table_ = nullptr;
    TVEK1Database* older_ = nullptr;
    TVEK3Database* database_ = nullptr;
    RegisterPostingAccounts accounts_;
};

// Base of the posting rules of one kind of invoice.
class CBS1Tilirivi {
public:
    virtual ~CBS1Tilirivi() = default;

    // The voucher of the invoice as the rules build it, in memory.
    virtual VoucherDraft BuildPostings(const DO3Raportti& invoice) = 0;
    virtual CLK1Tilirivi* GetAccumulator() = 0;

    // Builds and stores the invoice's voucher when it has no rows yet, then
    // checks the stored voucher. 0 when it balances. 1 otherwise, with
    // Message() the text to show:
    // - "Tiliöinti ei täsmää" when the voucher is off by a cent or more (a
    //   new voucher is then not stored; a stored one, edited by hand, stays);
    // - "Lasku " + number + ":" and a line per account the registers lack
    //   (nothing is stored, so no row ever lands on account 0 unseen);
    // - "Tiliöintiä ei voitu tallentaa" when the rows could not be written.
    int PostInvoice(const DO3Raportti& invoice);
    const QString& Message() const { return message_; }

    // One row per account (LUKU1), SUMMA1 and SUMMA2 summed, in the order in
    // which accounts first appear; the input list is consumed.
    static std::unique_ptr<CVEK3Oblist> MergeByAccount(std::unique_ptr<CVEK3Oblist> rows);

private:
    QString message_;
};

// True when a voucher's balance (Debet plus Kredit) is off by a cent or more
// either way.
bool VoucherBalanceIsOff(double balance);

// Why a built voucher may not be stored: "Lasku " + number + ":" and a line
// per account the registers lack, or "Tiliöinti ei täsmää" when it is off by a
// cent or more; empty when it may.
QString VoucherDraftRefusal(const DO3Raportti& invoice, const VoucherDraft& draft);

// The VAT breakdown of a sales invoice row's order, read through its key row
// in MYYNSAAT (LUKU3 1) or MAKSETUT (LUKU3 2); null when either is not found
// or the order cannot be read. Table errors throw store::StoreError.
std::optional<SalesVatSlots> ReadInvoiceVatBreakdown(const DO3Raportti& invoice, TVEK1Database* older);

// The invoice fields the builders read from a report row.
PostingInvoice PostingInvoiceOf(const DO3Raportti& invoice);

// Sales invoices into MYLATILI.
class CBS1Mylatiliointi : public CBS1Tilirivi {
public:
    // Its own accumulator over MYLATILI on the given (or the session's) databases.
    explicit CBS1Mylatiliointi(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    // A posting list's accumulator, not owned.
    explicit CBS1Mylatiliointi(CLK1Tilirivi* accumulator);

    // Reads what SalesAccountCount asks for: the VAT breakdown of the order
    // whose key row stands in MYYNSAAT (LUKU3 1) or MAKSETUT (LUKU3 2), or the
    // sales rows (those with a quantity and a price) and the header charges.
    VoucherDraft BuildPostings(const DO3Raportti& invoice) override;
    CLK1Tilirivi* GetAccumulator() override { return accumulator_; }

private:
    std::unique_ptr<CLK1Tilirivi> own_;
    CLK1Tilirivi* accumulator_ = nullptr;
};

// Purchase invoices into OSLATILI.
class CBS1Oslatiliointi : public CBS1Tilirivi {
public:
    explicit CBS1Oslatiliointi(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    explicit CBS1Oslatiliointi(CLK1Tilirivi* accumulator);

    // Reads the purchase rows OSTORIVI of the document (Ostolista = LISTA).
    VoucherDraft BuildPostings(const DO3Raportti& invoice) override;
    CLK1Tilirivi* GetAccumulator() override { return accumulator_; }

private:
    std::unique_ptr<CLK1Tilirivi> own_;
    CLK1Tilirivi* accumulator_ = nullptr;
};

} // namespace orvel
