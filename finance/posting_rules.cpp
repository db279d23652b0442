/*
 * Turns invoice report rows into bookkeeping vouchers and stores them in a posting table.
 * PostInvoice drives the path: it looks for stored rows, has the sales or purchase subclass read
 * the invoice's data and pass it to a builder, tests the draft, writes it in one transaction and
 * checks the stored sum. The accumulator's table is shared state: HasPostings restricts it to one
 * voucher, and GetBalance sums whatever the table is restricted to, so HasPostings has to come
 * first. Account look-ups go through RegisterPostingAccounts, which keeps its answers and so does
 * not notice later register changes.
 */
#include "finance/posting_rules.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/object_list.h"
#include "data/frames/older_table.h"
#include "data/frames/table_frame.h"
#include "data/frames/transaction_guard.h"
#include "data/products/stock_groups.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_lookups.h"
#include "data/reports/report_row.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "finance/finance_logging.h"
#include "platform/store/store_error.h"
#include "registers/accounts_lookup.h"
#include "sales/model/sales_order.h"
#include "sales/store/sales_document_store.h"

namespace orvel {

namespace {

// The account number of a reference to an account: the loaded row's TILINO,
// or the row read by its id when only the id was loaded.
std::int32_t ReferencedAccountNumber(const std::unique_ptr<DO3Kptili>& reference) {
    // A RecordId of 0 means nothing is linked. Callers get the same 0 for a missing link and for
    // an account whose TILA is not 0, so a retired account is never posted to through a link.
    if (!reference || reference->RecordId == 0)
        return 0;
    if (reference->TILINO != 0)
        return reference->TILA == 0 ? reference->TILINO : 0;
    const std::unique_ptr<DO3Kptili> account = ReadKptiliById(reference->RecordId, 0);
    return account && account->ReadResult == 0 && account->TILA == 0 ? account->TILINO : 0;
}

// The sales stage table an invoice row says its key row stands in.
int SalesInvoiceState(const DO3Raportti& invoice) {
    // 200 leads to MYYNSAAT and 210 to MAKSETUT. For any other LUKU3 the 0 makes
    // ReadSalesInvoiceKey give up before a table is opened.
    return invoice.LUKU3 == 1 ? 200 : invoice.LUKU3 == 2 ? 210 : 0;
}

// The key row of the invoice in its stage table; false when there is none.
bool ReadSalesInvoiceKey(const DO3Raportti& invoice, TVEK1Database* older, SalesKeyRecord& key) {
    const int state = SalesInvoiceState(invoice);
    if (state == 0)
        return false;
    std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, older);
    // The order of the tests matters: ReadKeyRecord reads the row that LocateInt has just found,
    // and neither may run when no table could be opened.
    return table && table->LocateInt(QStringLiteral("Lista"), invoice.LISTA) && table->ReadKeyRecord(&key, 0) == 0;
}

// The key row is read here just as a test that the invoice still stands in its stage table; the
// header itself is found by LISTA. Either one missing gives null, which is different from a header
// whose charges are all zero.
std::optional<SalesPostingCharges> ReadCharges(const DO3Raportti& invoice, TVEK1Database* older) {
    SalesKeyRecord key;
    if (!ReadSalesInvoiceKey(invoice, older, key))
        return std::nullopt;
    COB1Myyntila header;
    if (ReadSalesHeader(invoice.LISTA, &header, older) != 0)
        return std::nullopt;
    // The values are matched by position and are all plain numbers, so a change of field order in
    // SalesPostingCharges would mix up the charges without a compile error.
    return SalesPostingCharges{header.Toimkulut, header.Kuljvaksumma, header.Laskutuslisa, header.Perintalisa,
                               header.Alvpros};
}

// Collects the rows of one sales list with their amounts worked out. A row that cannot be read is
// left out, and so its amount is missing from the voucher.
std::vector<SalesPostingRow> ReadSalesRows(std::int32_t list, TVEK1Database* older) {
    std::vector<SalesPostingRow> rows;
    TDB1AMyynrivi table(older, true);
    table.SetRangeInt(list);
    for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
        COB1Myynrivi row;
        if (table.ReadInto(&row) != 0)
            continue;
        if (IsZeroAt(row.Maara, QuantityDecimals) || IsZeroAt(row.Hinta, 2))
            continue;
        // RowNet and RowVat are taken from the row after this call, so it has to come before the
        // push_back.
        row.CalculateTotals();
        rows.push_back({row.Kptili, row.Ryhma, row.Alvkoodi, row.RowNet, row.RowVat});
    }
    return rows;
}

// Unlike ReadSalesRows, this keeps rows without a quantity or price, because BuildPurchaseVoucher
// passes over them itself. Amounts are not worked out here either; the builder gets the row values
// as stored.
std::vector<PurchaseRowValues> ReadPurchaseRows(std::int32_t list, TVEK1Database* older) {
    std::vector<PurchaseRowValues> rows;
    TDB1AOstorivi table(older, true);
    table.SetRangeInt(list);
    for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
        COB1Ostorivi row;
        if (table.ReadInto(&row) == 0)
            rows.push_back(row);
    }
    return rows;
}

} // namespace

// A role without an account is remembered as 0, so it is not searched for again. If the register
// look-up throws, nothing is kept, since the right side of the assignment runs before the map
// entry is made.
std::int32_t RegisterPostingAccounts::AccountByRole(std::int16_t role) {
    const auto kept = roles_.find(role);
    if (kept != roles_.end())
        return kept->second;
    return roles_[role] = AccountNumberByRole(role);
}

// The kept value may itself be null, meaning the account was looked up and not found. That is why
// the test is on the map entry and not on the value. Account 0 gives null without a register read.
std::optional<std::int32_t> RegisterPostingAccounts::LinkedVatAccount(std::int32_t account) {
    const auto kept = links_.find(account);
    if (kept != links_.end())
        return kept->second;
    std::optional<std::int32_t> linked;
    if (account != 0) {
        const std::unique_ptr<DO3Kptili> row = ReadKptiliByNumber(0, account, 0);
        if (row && row->ReadResult == 0) {
            linked = ReferencedAccountNumber(row->ALVKPTILI);
            // The name comes with the same row, so it is kept for AccountName, which then needs no
            // second read for this account.
            names_[account] = row->TILINIMI;
        }
    }
    return links_[account] = linked;
}

// A code that exists but links no accounts gives a pair of zeros, while an unknown code gives
// null. Both answers are kept.
std::optional<PostingAccounts::VatCodeAccounts> RegisterPostingAccounts::AccountsOfVatCode(std::int16_t code) {
    const auto kept = vatCodes_.find(code);
    if (kept != vatCodes_.end())
        return kept->second;
    std::optional<VatCodeAccounts> accounts;
    const std::unique_ptr<DO3Alvkoodi> row = ReadAlvkoodiByCode(code, 0);
    if (row && row->ReadResult == 0)
        accounts = VatCodeAccounts{ReferencedAccountNumber(row->MYYNKPTILI), ReferencedAccountNumber(row->OSTOKPTILI)};
    return vatCodes_[code] = accounts;
}

// Trimming serves just the blank test. The look-up and the map key use the group as given, so the
// same name with and without a trailing space takes two entries.
std::int32_t RegisterPostingAccounts::GroupSalesAccount(const QString& group) {
    if (group.trimmed().isEmpty())
        return 0;
    const auto kept = groups_.find(group);
    if (kept != groups_.end())
        return kept->second;
    const std::unique_ptr<COB1Tuoteryhma> row = FindProductGroup(group);
    return groups_[group] = row ? row->Myyntitili : 0;
}

// The kept names are keyed by account number alone, so they may serve period 0 only; a name from
// another period stored there would be shown for the wrong chart. An account that is not found in
// period 0 is remembered with an empty name.
QString RegisterPostingAccounts::AccountName(std::int32_t account, std::int32_t period) {
    if (period == 0) {
        const auto kept = names_.find(account);
        if (kept != names_.end())
            return kept->second;
    }
    QString name;
    if (account != 0) {
        const std::unique_ptr<DO3Kptili> row = ReadKptiliByNumber(period, account, 0);
        if (row && row->ReadResult == 0)
            name = row->TILINIMI;
    }
    if (period == 0)
        names_[account] = name;
    return name;
}

// The table is made in the body because it needs older_, which is declared after ownTable_ and is
// therefore not yet set while ownTable_ is being initialised.
CLK1Tilirivi::CLK1Tilirivi(const QString& tableName, TVEK1Database* older, TVEK3Database* database)
    : older_(older != nullptr ? older : GetSession()->GetParadoxDatabase4()),
      database_(database != nullptr ? database : DefaultDatabase()) {
    ownTable_ = std::make_unique<TDB1ATilirivi>(older_, false, tableName);
    if (ownTable_->CreateTableIfMissing() != 0)
        qCWarning(lcFinance) << "posting table" << tableName << "could not be created";
    ownTable_->OpenTable();
    table_ = ownTable_.get();
}

// The table is used as handed over: it is neither created nor opened here, and it must outlive
// this object. ownTable_ stays empty.
CLK1Tilirivi::CLK1Tilirivi(TDB1ATilirivi* table, TVEK1Database* older, TVEK3Database* database)
    : table_(table), older_(older != nullptr ? older : GetSession()->GetParadoxDatabase4()),
      database_(database != nullptr ? database : DefaultDatabase()) {}

// Defined here because the header only declares TDB1ATilirivi, and destroying ownTable_ needs the
// full type.
CLK1Tilirivi::~CLK1Tilirivi() = default;

// Being at the end straight after First means that the range is empty.
bool CLK1Tilirivi::HasPostings(const DO3Raportti& invoice) {
    table_->SetRangeInt(invoice.LASKUNO);
    table_->VEKTable->First();
    return !table_->VEKTable->Eof();
}

// Rows already stored under the number are not looked for, so a second call would add the voucher
// twice. PostInvoice calls this only after HasPostings has found none; ReplaceVoucher is the call
// for a voucher that may exist.
int CLK1Tilirivi::StoreVoucher(std::int32_t voucher, const VoucherDraft& draft) {
    TransactionGuard transaction(database_);
    if (!transaction.Begun())
        return 1;
    int result = 0;
    for (const PostingLine& line : draft.Lines()) {
        COB1Tilirivi row;
        row.Tosite = voucher;
        row.Tilino = line.Tilino;
        row.Debet = line.Debet;
        row.Kredit = line.Kredit;
        result = table_->AppendObject(&row);
        if (result != 0)
            break;
    }
    // The first failed append ends the loop, and its code decides here whether the transaction is
    // kept or undone.
    transaction.End(result);
    return result;
}

// An empty draft leaves ReplaceVoucher with nothing to append, so just its deletions take effect.
int CLK1Tilirivi::DeleteVoucher(std::int32_t voucher) {
    return ReplaceVoucher(voucher, VoucherDraft());
}

int CLK1Tilirivi::ReplaceVoucher(std::int32_t voucher, const VoucherDraft& draft) {
    TransactionGuard transaction(database_);
    if (!transaction.Begun())
        return 1;
    table_->SetRangeInt(voucher);
    int result = 0;
    // Each deletion removes the current row, so the loop returns to First instead of moving on
    // with Next, which could step over a row. It ends when the range is empty or a deletion fails.
    for (table_->VEKTable->First(); result == 0 && !table_->VEKTable->Eof(); table_->VEKTable->First())
        result = table_->DeleteRecord();
    for (const PostingLine& line : draft.Lines()) {
        if (result != 0)
            break;
        COB1Tilirivi row;
        row.Tosite = voucher;
        row.Tilino = line.Tilino;
        row.Debet = line.Debet;
        row.Kredit = line.Kredit;
        result = table_->AppendObject(&row);
    }
    transaction.End(result);
    return result;
}

// Credits are stored negative, so a plain sum shows the difference: debit 124.00 with credits
// -100.00 and -24.00 gives 0.
double CLK1Tilirivi::GetBalance() {
    double balance = 0;
    for (table_->VEKTable->First(); !table_->VEKTable->Eof(); table_->VEKTable->Next()) {
        COB1Tilirivi row;
        if (table_->ReadInto(&row) == 0)
            balance += row.Debet + row.Kredit;
    }
    table_->VEKTable->First();
    return balance;
}

std::unique_ptr<CVEK3Oblist> CLK1Tilirivi::GetVoucherRows(const DO3Raportti& invoice) {
    std::vector<PostingLine> lines;
    // Called for the range it sets; its answer is not needed, as an empty voucher simply gives an
    // empty list.
    HasPostings(invoice);
    for (table_->VEKTable->First(); !table_->VEKTable->Eof(); table_->VEKTable->Next()) {
        COB1Tilirivi posting;
        if (table_->ReadInto(&posting) == 0)
            lines.push_back({posting.Tilino, posting.Debet, posting.Kredit});
    }
    return VoucherRowsOf(invoice, lines);
}

std::unique_ptr<CVEK3Oblist> CLK1Tilirivi::VoucherRowsOf(const DO3Raportti& invoice,
                                                         std::span<const PostingLine> lines) {
    auto rows = std::make_unique<CVEK3Oblist>();
    for (const PostingLine& line : lines) {
        auto row = std::make_unique<DO3Raportti>(invoice.LISTA);
        row->LASKUNO = invoice.LASKUNO;
        row->LASKUPAIVA = invoice.LASKUPAIVA;
        row->NIMI = invoice.NIMI;
        row->LUKU1 = line.Tilino;
        row->TEKSTI1 = AccountName(line.Tilino, 0);
        row->SUMMA1 = line.Debet;
        row->SUMMA2 = line.Kredit;
        rows->Add(std::move(row));
    }
    return rows;
}

// Takes the voucher number from each row and not from the table's range, so one pass can fill many
// vouchers.
StoredVouchers CLK1Tilirivi::ReadVouchers(std::int32_t first, std::int32_t last) {
    StoredVouchers vouchers;
    table_->ReadVoucherSpan(first, last, [&vouchers](const PostingRowValues& posting) {
        vouchers.Add(posting.Tosite, {posting.Tilino, posting.Debet, posting.Kredit});
    });
    return vouchers;
}

// A voucher that already has rows is not rebuilt, so hand edits survive a new run. A new one is
// tested before it is written, which keeps a refused draft out of the table.
int CBS1Tilirivi::PostInvoice(const DO3Raportti& invoice) {
    message_.clear();
    CLK1Tilirivi& accumulator = *GetAccumulator();
    if (!accumulator.HasPostings(invoice)) {
        const VoucherDraft draft = BuildPostings(invoice);
        message_ = VoucherDraftRefusal(invoice, draft);
        if (!message_.isEmpty())
            return 1;
        if (accumulator.StoreVoucher(invoice.LASKUNO, draft) != 0) {
            message_ = QStringLiteral("Tiliöintiä ei voitu tallentaa");
            return 1;
        }
        // Sets the range again after the append, so that the balance below is summed over the rows
        // just written.
        accumulator.HasPostings(invoice);
    }
    // A stored voucher is checked on every run: a hand edit may have broken it.
    if (VoucherBalanceIsOff(accumulator.GetBalance())) {
        message_ = QStringLiteral("Tiliöinti ei täsmää");
        return 1;
    }
    return 0;
}

bool VoucherBalanceIsOff(double balance) {
    // Rounding to 6 decimals comes before the cast because sums of doubles drift: a one-cent
    // difference held as 0.00999999999 becomes 0.999999999 cents, which the cast alone would cut
    // to 0. Rounded, it is 1 and counts as off. A difference of 0.009 gives 0.9 and is cut to 0.
    // Negative differences behave the same way.
    return static_cast<long long>(RoundHalfAway(balance * 100, 6)) != 0;
}

// Problems are tested first, so a draft that lacks accounts and also fails to balance reports the
// accounts, which tell the user what to correct.
QString VoucherDraftRefusal(const DO3Raportti& invoice, const VoucherDraft& draft) {
    if (!draft.Problems.isEmpty())
        return QStringLiteral("Lasku %1:\n").arg(invoice.LASKUNO) + draft.Problems.join(QLatin1Char('\n'));
    if (!draft.Balances())
        return QStringLiteral("Tiliöinti ei täsmää");
    return {};
}

// Rows for accounts 3000, 1700 and 3000 with debits 100, 24 and 50 come out as 3000 with 150 and
// 1700 with 24. The other fields are those of the account's first row. Items that are not report
// rows are dropped, and a null list gives an empty one.
std::unique_ptr<CVEK3Oblist> CBS1Tilirivi::MergeByAccount(std::unique_ptr<CVEK3Oblist> rows) {
    auto merged = std::make_unique<CVEK3Oblist>();
    if (!rows)
        return merged;
    // The rows are taken from the end and walked in their order, each account
    // found by its number: the summary of a long ledger merges a million rows.
    std::vector<std::unique_ptr<DA3OrvelObj>> items;
    items.reserve(static_cast<std::size_t>(rows->Count()));
    while (rows->Count() > 0)
        items.push_back(rows->Take(rows->Count() - 1));
    std::unordered_map<std::int32_t, DO3Raportti*> byAccount;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        auto* row = dynamic_cast<DO3Raportti*>(item->get());
        if (row == nullptr)
            continue;
        const auto same = byAccount.find(row->LUKU1);
        if (same != byAccount.end()) {
            same->second->SUMMA1 += row->SUMMA1;
            same->second->SUMMA2 += row->SUMMA2;
        } else {
            // The map holds a plain pointer to a row that merged owns from the next line on.
            // Moving the owner does not move the row, so later rows can still add to it.
            byAccount.emplace(row->LUKU1, row);
            merged->Add(std::move(*item));
        }
    }
    return merged;
}

// The key row comes first because ReadSalesOrder takes it to find the order.
std::optional<SalesVatSlots> ReadInvoiceVatBreakdown(const DO3Raportti& invoice, TVEK1Database* older) {
    SalesKeyRecord key;
    if (!ReadSalesInvoiceKey(invoice, older, key))
        return std::nullopt;
    BC1Myyntila order;
    if (ReadSalesOrder(&order, &key, nullptr, 0, older) != 0)
        return std::nullopt;
    return order.VatSlots;
}

PostingInvoice PostingInvoiceOf(const DO3Raportti& invoice) {
    PostingInvoice result;
    result.Voucher = invoice.LASKUNO;
    result.Total = invoice.LASKUSUMMA;
    result.Rate = invoice.LASKUTUSKURSSI;
    // Kind and type travel in amount fields of the report row, so they are cast to whole numbers
    // here. The values are not checked against the known kinds and types.
    result.Kind = static_cast<int>(invoice.SUMMA5);
    result.Type = static_cast<int>(invoice.SUMMA6);
    return result;
}

// own_ is declared before accumulator_, so it is already built when its pointer is taken. Swapping
// the two declarations would break this.
CBS1Mylatiliointi::CBS1Mylatiliointi(TVEK1Database* older, TVEK3Database* database)
    : own_(std::make_unique<CLK1Tilirivi>(QString::fromLatin1(kSalesPostingTable), older, database)),
      accumulator_(own_.get()) {}

CBS1Mylatiliointi::CBS1Mylatiliointi(CLK1Tilirivi* accumulator) : accumulator_(accumulator) {}

VoucherDraft CBS1Mylatiliointi::BuildPostings(const DO3Raportti& invoice) {
    const PostingInvoice posting = PostingInvoiceOf(invoice);
    TVEK1Database* older = accumulator_->OlderDatabase();
    SalesPostingSource source;
    source.SalesAccountCount = Settings().SalesAccountCount;
    try {
        if (source.SalesAccountCount == 0) {
            // With one sales account, an EU or outside invoice needs no reading at all: its
            // revenue goes to a single role.
            if (posting.Type == 0)
                source.VatSlots = ReadInvoiceVatBreakdown(invoice, older);
        } else {
            source.Rows = ReadSalesRows(invoice.LISTA, older);
            source.Charges = ReadCharges(invoice, older);
        }
    } catch (const store::StoreError& error) {
        // What was read stays; the voucher's balance check reports the rest.
        ShowParadoxTableError(error.code(), error.message());
    }
    // Outside the try block, so an exception from an account look-up, such as SilentAbort, goes on
    // to the caller and no voucher is returned.
    return BuildSalesVoucher(posting, source, accumulator_->Accounts());
}

CBS1Oslatiliointi::CBS1Oslatiliointi(TVEK1Database* older, TVEK3Database* database)
    : own_(std::make_unique<CLK1Tilirivi>(QString::fromLatin1(kPurchasePostingTable), older, database)),
      accumulator_(own_.get()) {}

// The accumulator is borrowed and must outlive this object; own_ stays empty.
CBS1Oslatiliointi::CBS1Oslatiliointi(CLK1Tilirivi* accumulator) : accumulator_(accumulator) {}

VoucherDraft CBS1Oslatiliointi::BuildPostings(const DO3Raportti& invoice) {
    std::vector<PurchaseRowValues> rows;
    try {
        // The assignment happens after the whole read, so an error part way leaves rows empty. A
        // purchase of 124 euros then has nothing to set against its payable, and
        // VoucherDraftRefusal turns the draft down.
        rows = ReadPurchaseRows(invoice.LISTA, accumulator_->OlderDatabase());
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
    }
    return BuildPurchaseVoucher(PostingInvoiceOf(invoice), rows, accumulator_->Accounts());
}

} // namespace orvel
