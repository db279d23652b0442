/*
 * Posts the waiting payment entries of LASKMAKS into the sales books and offers the invoice
 * lookups, voucher numbering and totals that payment entry needs. A run first checks the whole
 * table for payment differences, then takes one row at a time: PostPayments locks the row by
 * editing it, PostRow does its writes in a single transaction, and AddInterestClaim follows once
 * that has committed. The entry cursor is shared between PostPayments and PostRow, so the edit
 * begun in one is released in the other before the row is deleted. Rows that cannot be taken are
 * remembered by voucher and sorted at the end into failures and payments another copy has posted.
 */
#include "sales/payments/payment_posting.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/cursor_totals.h"
#include "data/frames/database.h"
#include "data/frames/older_layout.h"
#include "data/frames/older_table.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/registers/number_series.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_finance.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "platform/store/dialect.h"
#include "platform/store/store_error.h"
#include "sales/payments/payment_invoice_reader.h"
#include "sales/payments/unposted_payment_store.h"
#include "sales/sales_logging.h"
#include "sales/store/sales_document_store.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

namespace orvel {

namespace {

constexpr int kPaymentVoucherSeries = 9;
constexpr int kInterestClaimSeries = 13;
constexpr std::int16_t kPaidInEurosFlag = 1;
// Added to a day number when a claim stores its payment date, which shifts the count to a much
// earlier starting day.
constexpr std::int32_t kDayCountFromYearOne = 693594;

// Tables the posting writes are made before any transaction: a table created
// inside one would go with a rollback.
template <class Table> void ReadyPostingTable(Table& table) {
    // Creation comes before opening, so a store that does not have the table yet gives an empty
    // one instead of an open error.
    table.CreateTableIfMissing();
    table.OpenTable();
}

// Gives up a pending edit and with it the hold on the row. An exception is only logged, because
// callers run this while they already carry a result of their own that must reach the user
// unchanged.
void CancelPaymentEdit(TVEK1AFRTable& table) {
    try {
        // A closed or browsing cursor has nothing to give up, so calling this on a path where no
        // edit was begun does nothing.
        if (table.VEKTable->Active() && table.VEKTable->State() != store::CursorState::Browse)
            table.VEKTable->Cancel();
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "releasing a row of" << table.TableName << ":" << error.what();
    }
}

// Of the vouchers, those whose LASKMAKS rows are there, read as committed:
// on an engine of concurrent writers the read waits for another copy's open
// transaction that removed one of them (SharedRowLock), so a row that copy is
// posting is seen as it ends up.
std::unordered_set<std::int32_t> EntryVouchersThere(TDB1ALaskmaks& entries, const std::vector<std::int32_t>& vouchers) {
    OlderTableCursor& cursor = *entries.VEKTable;
    store::Connection& connection = *cursor.connection();
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    QStringList marks;
    store::Params params;
    // One mark for each voucher, so two vouchers give IN (?, ?). The list must not be empty, as IN
    // () is not valid SQL on common engines; both callers pass at least one voucher.
    for (const std::int32_t voucher : vouchers) {
        marks << QStringLiteral("?");
        params << store::Value(static_cast<std::int64_t>(voucher));
    }
    const QString& column = layout->QuotedColumn(QStringLiteral("Tosite"));
    // The column fills both places of %1. The texts are put in by one arg call, so a percent sign
    // inside a quoted name is not taken for another place marker.
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)%4")
            .arg(column, layout->table, marks.join(QStringLiteral(", ")), connection.dialect().SharedRowLock());
    std::unordered_set<std::int32_t> there;
    for (const std::vector<store::Value>& row : connection.Query(sql, params).rows)
        there.insert(static_cast<std::int32_t>(row[0].ToInt()));
    // A voucher asked for but not in this set has no row any more, which the callers read as
    // posted by another copy.
    return there;
}

QString NotPostedText(std::int32_t invoice) {
    return QStringLiteral("Laskun %1 suoritusta ei voitu kirjata.").arg(invoice);
}

} // namespace

int LoadPaymentInvoice(const SalesKeyRecord& key, PaymentInvoice& out, TVEK1Database* older, bool showMissing) {
    return PaymentInvoiceReader(older).Load(key, out, showMissing);
}

int FindInvoiceByReference(const QString& typed, int referenceMode, bool handEntry, PaymentInvoice& out,
                           TVEK1Database* older) {
    return PaymentInvoiceReader(older).ByReference(typed, referenceMode, handEntry, out);
}

// A failed read, an unknown number and an invoice that cannot be loaded all end in the same
// not-found message; only the log tells a failed read apart.
int FindInvoiceByNumber(std::int32_t invoiceNumber, PaymentInvoice& out, TVEK1Database* older) {
    SalesKeyRecord key;
    bool found = false;
    try {
        TDB1AMyynsaat receivables(older, true);
        // The order matters: zero is turned away before any search, and the key record is read
        // from the row that LocateInt has just moved to.
        found = invoiceNumber != 0 && receivables.LocateInt(QStringLiteral("Lasku"), invoiceNumber) &&
                receivables.ReadKeyRecord(&key, 0) == 0;
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "looking up invoice" << invoiceNumber << ":" << error.what();
    }
    if (found && LoadPaymentInvoice(key, out, older) == 0)
        return 0;
    ShowErrorMessage(kErrorInvoiceNotFound);
    return 1;
}

int FindInvoiceByOrderNumber(const QString& orderNumber, PaymentInvoice& out, TVEK1Database* older) {
    return PaymentInvoiceReader(older).ByOrderNumber(orderNumber, out);
}

// A read that throws is logged and also gives 0, so a caller cannot tell it from an invoice that
// is not open.
std::int16_t OpenInvoiceKind(std::int32_t invoiceNumber, TVEK1Database* older) {
    try {
        TDB1AMyynsaat receivables(older, true);
        SalesKeyRecord key;
        if (invoiceNumber != 0 && receivables.LocateInt(QStringLiteral("Lasku"), invoiceNumber) &&
            receivables.ReadKeyRecord(&key, 0) == 0)
            return key.Laskulaji;
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "reading the kind of invoice" << invoiceNumber << ":" << error.what();
    }
    return 0;
}

bool HasUnpostedPayment(std::int32_t invoiceNumber, TVEK1Database* older, std::int32_t exceptVoucher) {
    if (exceptVoucher == 0)
        return PaymentInvoiceReader(older).HasUnposted(invoiceNumber);
    try {
        TDB1ALaskmaks entries(older, false);
        ReadyPostingTable(entries);
        // An invoice without entries gives an empty list here, and the test below is then false.
        const std::vector<std::int32_t> vouchers = UnpostedVouchers(entries, {invoiceNumber}).value(invoiceNumber);
        // With vouchers 41 and 57 stored and 57 excepted, 41 makes this true; with 57 alone it is
        // false, so a payment being changed does not block itself.
        return std::any_of(vouchers.begin(), vouchers.end(), [&](std::int32_t v) { return v != exceptVoucher; });
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "looking for another unposted payment of" << invoiceNumber << ":" << error.what();
        // Unknown counts as entered: a second payment must not slip through.
        return true;
    }
}

Cents UnpostedPaidTotal(TVEK1Database* older) {
    Cents total = 0;
    try {
        TDB1ALaskmaks entries(older, false);
        ReadyPostingTable(entries);
        // ToCents rounds each payment as the aggregate does.
        total = SumRoundedCents(*entries.VEKTable, QStringLiteral("Maksettu")).cents;
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "summing the unposted payments:" << error.what();
    }
    return total;
}

int TakePaymentVoucher(InvoicePaymentRecord& row) {
    if (row.Tosite != 0)
        return 0;
    // The number goes through a local variable, so a failed take leaves the row at 0 and it can be
    // tried again.
    std::int32_t voucher = 0;
    if (CDAO3Numesarj::TakeNextNumberInTransaction(kPaymentVoucherSeries, voucher) != 0)
        return 1;
    row.Tosite = voucher;
    return 0;
}

int TakePaymentVouchers(std::vector<InvoicePaymentRecord>& rows) {
    // Counted first so that the block taken from the series is exactly as long as the number of
    // rows that need one.
    const auto without = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.Tosite == 0; });
    if (without == 0)
        return 0;
    std::int32_t voucher = 0;
    if (CDAO3Numesarj::TakeNumbersInTransaction(kPaymentVoucherSeries, static_cast<std::int32_t>(without), voucher) !=
        0)
        return 1;
    // Hands out the block from its first number on. Rows with vouchers 0, 12 and 0 and a block
    // starting at 40 become 40, 12 and 41.
    for (InvoicePaymentRecord& row : rows)
        if (row.Tosite == 0)
            row.Tosite = voucher++;
    return 0;
}

// Voucher 57 booked in 2024 gives 24 + 100 = 124, so 124000057. Numbers of different years stay
// apart as long as entry vouchers are below 1000000, and the largest prefix, 1099, still fits in
// 32 bits.
std::int32_t ReceivedPaymentVoucher(std::int32_t voucher, std::int32_t bookingDate) {
    const int year = DayNumberToDate(bookingDate).year();
    return voucher + (year % 1000 + 100) * 1000000;
}

PaymentPosting::PaymentPosting(TVEK1Database* older, TVEK3Database* database)
    : older_(older), database_(database != nullptr ? database : DefaultDatabase()) {}

// Works in two passes: the first only reads and may refuse the run, the second posts row by row.
// Rows committed before a later error stay posted, so a return of 1 does not mean that nothing was
// done; Posted tells how many went through.
int PaymentPosting::PostPayments() {
    // Results of an earlier run are dropped first, so one object can post more than once.
    failure_.clear();
    posted_ = 0;
    postedElsewhere_.clear();
    try {
        TDB1ALaskmaks entries(older_, false);
        ReadyPostingTable(entries);
        OlderTableCursor& cursor = *entries.VEKTable;
        // Taking a row is told here, not by a box of its own: a row that
        // another copy posting at the same time has just posted is no error.
        cursor.OnEditError = nullptr;
        // Looks at every row, including those without an invoice number that the posting loop
        // skips. The difference is judged at two decimals.
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            if (!IsZeroAt(entries.GetFloatField(QStringLiteral("Erotus")), 2)) {
                failure_ =
                    QStringLiteral("Laskussa %1 on maksuerotusta").arg(entries.GetIntField(QStringLiteral("Laskuno")));
                ShowErrorMessage(kTextOnly, failure_);
                return 1;
            }
        }
        {
            // These two are opened only to make sure they exist. PostRow and AddInterestClaim open
            // their own instances later, when it would be too late to create the received payments
            // table outside a transaction.
            TDB1AMyynsuor received(older_, false);
            ReadyPostingTable(received);
            TDB1AMyynkeyt claims(older_, false, QString::fromLatin1(kInterestClaimsTable));
            ReadyPostingTable(claims);
        }
        // A row that cannot be posted (held by another copy, its invoice no
        // longer open) is passed over: the others are posted, and the
        // invoices left waiting are named together at the end.
        std::unordered_set<std::int32_t> passedOver; // by voucher
        QStringList failed;
        // Rows another copy held when they were met, with what the engine said.
        struct HeldRow {
            std::int32_t invoice;
            std::int32_t voucher;
            int code;
            QString message;
        };
        // Whether a held row is a failure is not known yet, since its holder may be posting it
        // right now; the decision waits until the other rows are done.
        std::vector<HeldRow> held;
        // Each turn starts again from the first row, because posting deletes the row the cursor
        // stood on. The loop ends because each turn either deletes its row, adds its voucher to
        // passedOver or breaks off. With vouchers 40, 41 and 42 and 41 held, it posts 40, passes
        // over 41, posts 42 and then finds no row.
        for (;;) {
            cursor.First();
            // Rows without an invoice number are stepped over silently: they stay in the table and
            // are not counted as failures.
            while (!cursor.Eof() && (entries.GetIntField(QStringLiteral("Laskuno")) == 0 ||
                                     passedOver.contains(entries.GetIntField(QStringLiteral("Tosite")))))
                cursor.Next();
            if (cursor.Eof())
                break;
            // Named by the row as listed: a row another copy holds cannot be read.
            const std::int32_t invoice = entries.GetIntField(QStringLiteral("Laskuno"));
            const std::int32_t voucher = entries.GetIntField(QStringLiteral("Tosite"));
            // Stopping here still goes through the reporting below, so held and failed rows met so
            // far are told.
            if (beforeRow_ && !beforeRow_(voucher))
                break;
            try {
                // The edit takes the row for this copy before its fields are read for posting.
                // Only store errors are sorted here; any other exception leaves the loop.
                cursor.Edit();
            } catch (const store::StoreError& error) {
                // Marked before the error is sorted, so that whichever branch follows, the next
                // search does not stop at the same row again.
                passedOver.insert(voucher);
                if (error.code() == store::ErrorCode::RecordChanged)
                    postedElsewhere_.push_back(invoice); // gone since it was listed
                else if (error.code() == store::ErrorCode::RecordLocked ||
                         error.code() == store::ErrorCode::OlderRecordLocked)
                    held.push_back({invoice, voucher, error.code(), error.message()});
                else {
                    ShowParadoxTableError(error.code(), error.message());
                    failed << NotPostedText(invoice);
                }
                continue;
            }
            InvoicePaymentRecord row;
            // The row is read again under the edit, so what is posted is its content at the time
            // it was taken and not as first listed.
            const RowResult result =
                entries.ReadPaymentRecord(&row, 0) != 0 ? RowResult::Failed : PostRow(entries, row);
            if (result != RowResult::Posted) {
                // A row that was not posted may still be in edit; letting it go frees it and lets
                // the cursor move to the next one. A posted row needs none of this, as PostRow has
                // already released and deleted it.
                CancelPaymentEdit(entries);
                passedOver.insert(voucher);
                if (result == RowResult::PostedElsewhere)
                    postedElsewhere_.push_back(invoice);
                else
                    failed << NotPostedText(invoice);
                continue;
            }
            ++posted_;
            // Interest too small to show at two decimals makes no claim.
            if (!IsZeroAt(row.Korkosumma, 2))
                AddInterestClaim(row);
        }
        if (!held.empty()) {
            // A held row that is gone by now was posted by the copy that held
            // it; the others stay, shown as held.
            std::vector<std::int32_t> vouchers;
            for (const HeldRow& row : held)
                vouchers.push_back(row.voucher);
            // One statement answers for all the held rows, after the loop has given their holders
            // time to finish.
            const std::unordered_set<std::int32_t> there = EntryVouchersThere(entries, vouchers);
            for (const HeldRow& row : held) {
                if (!there.contains(row.voucher)) {
                    postedElsewhere_.push_back(row.invoice);
                    continue;
                }
                ShowParadoxTableError(row.code, row.message);
                failed << NotPostedText(row.invoice);
            }
        }
        failure_ = failed.join(QLatin1Char('\n'));
        const QString elsewhere = PostedElsewhereText(postedElsewhere_);
        if (failure_.isEmpty()) {
            if (!elsewhere.isEmpty())
                ShowNotice(kTextOnly, elsewhere);
            return 0;
        }
        ShowErrorMessage(kTextOnly, elsewhere.isEmpty() ? failure_ : failure_ + QLatin1Char('\n') + elsewhere);
        return 1;
    } catch (const SilentAbort&) {
        // Only the failure text is set here, while the branch for store errors also shows what the
        // engine said.
        failure_ = QStringLiteral("Suorituksia ei voitu kirjata.");
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        failure_ = QStringLiteral("Suorituksia ei voitu kirjata.");
    }
    return 1;
}

// Carries one entry through its transaction. Each step runs only while result is 0, and the first
// failure skips the rest and reaches End, which undoes the steps before it. The caller must hold
// the row in edit.
PaymentPosting::RowResult PaymentPosting::PostRow(TDB1ALaskmaks& entries, const InvoicePaymentRecord& row) {
    COB1Myynsuor received;
    received.Tosite = ReceivedPaymentVoucher(row.Tosite, row.Kirjauspaiva);
    received.Laskuno = row.Laskuno;
    received.Maksupaiva = row.Maksupaiva;
    received.Kirjauspaiva = row.Kirjauspaiva;
    received.Maksettu = row.Maksettu;
    received.Pankkitili = row.Pankkitili;
    received.Muudebettili = row.Muudebettili;
    received.Myyntisaatava = row.Myyntisaatava;
    received.Kassaalen = row.Kassaalen;
    received.Korko = row.Korko;
    received.Kurssiero = row.Kurssiero;
    received.Perintakulut = row.Perintakulut;
    received.Muukredittili = row.Muukredittili;
    received.Muukreditsumma = row.Muukreditsumma;
    received.AsiakasID = row.AsiakasID;
    received.Myyntilista = row.Myyntilista;
    received.PaidInEuros = kPaidInEurosFlag;

    TDB1AMyynsuor receivedTable(older_, true);
    TransactionGuard transaction(database_);
    // Without a transaction nothing is written, since the steps could not be undone together.
    if (!transaction.Begun())
        return RowResult::Failed;
    // Another copy may have posted the row between its read here and this
    // transaction (its removal committed meanwhile): then it is not posted
    // twice, and nothing here is an error.
    if (!EntryVouchersThere(entries, {row.Tosite}).contains(row.Tosite)) {
        // Nothing has been written yet; the nonzero value just closes the transaction without a
        // commit.
        transaction.End(1);
        return RowResult::PostedElsewhere;
    }
    int result = receivedTable.AppendObject(&received);
    if (result == 0 && Fails(PaymentPostingStep::Received))
        result = 1;
    if (result == 0)
        result = CloseReceivable(row);
    // The balance moves by Myyntisaatava and not by Maksettu, which can differ when discount,
    // interest or other amounts are part of the payment.
    if (result == 0)
        result = CDAO3Sidosdet::AddToBalance(row.AsiakasID, row.Myyntisaatava);
    if (result == 0 && Fails(PaymentPostingStep::Balance))
        result = 1;
    if (result == 0) {
        // The edit begun in PostPayments is let go first, so the delete starts from a browsing
        // cursor. The delete comes last because the entry is the only sign that the payment still
        // waits.
        CancelPaymentEdit(entries);
        result = entries.DeleteRecord();
    }
    if (result == 0 && Fails(PaymentPostingStep::EntryDeleted))
        result = 1;
    transaction.End(result);
    return result == 0 ? RowResult::Posted : RowResult::Failed;
}

// Returns 0 when the receivable was reduced or moved, and 1 or a table's own error otherwise. It
// runs inside PostRow's transaction and relies on it to undo a half-done move.
int PaymentPosting::CloseReceivable(const InvoicePaymentRecord& row) {
    TDB1AMyynsaat receivables(older_, true);
    SalesKeyRecord key;
    // An invoice that is no longer among the receivables fails the row, which then stays as an
    // entry. From here on, each return comes after the receivable's edit has been released.
    if (!receivables.LocateInt(QStringLiteral("Lasku"), row.Laskuno) || receivables.ReadKeyRecord(&key, 1) != 0) {
        CancelPaymentEdit(receivables);
        return 1;
    }
    if (!IsZeroAt(row.Avoimena, 2)) {
        // Part paid: the invoice stays open with the rest.
        key.Laskusumma = row.Avoimena;
        // The remainder replaces the sum and is not subtracted from it: an invoice of 100.00 with
        // Avoimena 60.00 is stored as 60.00. The order's state is left alone, as the invoice is
        // still open.
        int result = receivables.WriteKeyRecord(&key, 1);
        CancelPaymentEdit(receivables);
        if (result == 0 && Fails(PaymentPostingStep::Receivable))
            result = 1;
        return result;
    }
    // The paid row carries the booking date in this field, so it is set before the record is
    // copied over.
    key.Tilapaiva = row.Kirjauspaiva;
    TDB1AMyynmaks paid(older_, true);
    // Written to the paid table before it is deleted from the receivables, and the delete runs
    // only if this succeeded. The receivable's edit is released in between so that the delete does
    // not meet it.
    int result = paid.WriteKeyRecord(&key, 0);
    CancelPaymentEdit(receivables);
    if (result == 0)
        result = DeleteKeyRowOfTable(receivables.VEKTable, key.Lista);
    if (result == 0 && Fails(PaymentPostingStep::Receivable))
        result = 1;
    if (result != 0)
        return result;
    // A missing order header does not keep the payment from being posted.
    if (SetSalesOrderState(row.Myyntilista, SalesState::kPaid, older_) != 0)
        qCWarning(lcSales) << "order" << row.Myyntilista << "not marked paid";
    return Fails(PaymentPostingStep::OrderState) ? 1 : 0;
}

// Returns nothing on purpose: the payment is already committed, so a claim that cannot be made is
// only logged and the run goes on.
void PaymentPosting::AddInterestClaim(const InvoicePaymentRecord& row) {
    std::int32_t number = 0;
    if (CDAO3Numesarj::TakeNextNumberInTransaction(kInterestClaimSeries, number) != 0) {
        qCWarning(lcSales) << "no interest claim number for invoice" << row.Laskuno;
        return;
    }
    SalesKeyRecord claim;
    // A row without a customer takes the claim's own number as index, so with number 310 the index
    // is 310 and not 0.
    claim.Index = row.AsiakasID != 0 ? row.AsiakasID : number;
    // The claim is dated the day after Nettopaiva.
    claim.Tilapaiva = row.Nettopaiva + 1;
    claim.Lista = number;
    claim.Lasku = row.Laskuno;
    claim.LaskuasID = row.AsiakasID;
    claim.ToimasID = row.AsiakasID;
    const QString name = TextFromBuffer(row.Asiakasnimi, sizeof row.Asiakasnimi);
    SetKeyLaskunimi(claim, name);
    SetKeyToimnimi(claim, name);
    claim.Laskusumma = row.Korkosumma;
    // MyyjaID holds the payment date in a claim: day 45000 is stored as 738594.
    claim.MyyjaID = row.Maksupaiva + kDayCountFromYearOne;
    // Stored in tenths of a percent, cut and not rounded: 11.5 becomes 115 and 8.25 becomes 82.
    // The rate is the setting at the time of posting.
    claim.Toiminta = static_cast<std::int16_t>(std::trunc(Settings().PenaltyInterestPercent * 10));
    try {
        TDB1AMyynkeyt claims(older_, true, QString::fromLatin1(kInterestClaimsTable));
        if (claims.WriteKeyRecord(&claim, 0) != 0)
            qCWarning(lcSales) << "interest claim of invoice" << row.Laskuno << "not stored";
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "interest claim of invoice" << row.Laskuno << ":" << error.what();
    }
}

// Invoices are listed as given, so one with two payments posted elsewhere is named twice and gets
// the plural form.
QString PostedElsewhereText(const std::vector<std::int32_t>& invoices) {
    if (invoices.empty())
        return {};
    if (invoices.size() == 1)
        return QStringLiteral("Laskun %1 suoritus on jo kirjattu toisella työasemalla.").arg(invoices.front());
    QStringList numbers;
    for (const std::int32_t invoice : invoices)
        numbers << QString::number(invoice);
    return QStringLiteral("Laskujen %1 suoritukset on jo kirjattu toisella työasemalla.")
        .arg(numbers.join(QStringLiteral(", ")));
}

} // namespace orvel
