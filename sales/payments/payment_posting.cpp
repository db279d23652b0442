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
#include "platform/store/cursor.h"
#include "platform/store/store_error.h"
#include "sales/payments/payment_invoice_reader.h"
#include "sales/sales_logging.h"
#include "sales/store/sales_document_store.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvel {

namespace {

constexpr int kPaymentVoucherSeries = 9;
constexpr int kInterestClaimSeries = 13;
constexpr std::int16_t kPaidInEurosFlag = 1;
constexpr std::int32_t kDayCountFromYearOne = 693594;

// Tables the posting writes are made before any transaction: a table created
// inside one would go with a rollback.
template <class Table> void ReadyPostingTable(Table& table) {
    table.CreateTableIfMissing();
    table.OpenTable();
}

void CancelPaymentEdit(TVEK1AFRTable& table) {
    try {
        if (table.VEKTable->Active() && table.VEKTable->State() != store::CursorState::Browse)
            table.VEKTable->Cancel();
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "releasing a row of" << table.TableName << ":" << error.what();
    }
}

} // namespace

int LoadPaymentInvoice(const SalesKeyRecord& key, PaymentInvoice& out, TVEK1Database* older, bool showMissing) {
    return PaymentInvoiceReader(older).Load(key, out, showMissing);
}

int FindInvoiceByReference(const QString& typed, int referenceMode, bool handEntry, PaymentInvoice& out,
                           TVEK1Database* older) {
    return PaymentInvoiceReader(older).ByReference(typed, referenceMode, handEntry, out);
}

int FindInvoiceByNumber(std::int32_t invoiceNumber, PaymentInvoice& out, TVEK1Database* older) {
    SalesKeyRecord key;
    bool found = false;
    try {
        TDB1AMyynsaat receivables(older, true);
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

bool HasUnpostedPayment(std::int32_t invoiceNumber, TVEK1Database* older) {
    return PaymentInvoiceReader(older).HasUnposted(invoiceNumber);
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
    std::int32_t voucher = 0;
    if (CDAO3Numesarj::TakeNextNumberInTransaction(kPaymentVoucherSeries, voucher) != 0)
        return 1;
    row.Tosite = voucher;
    return 0;
}

int TakePaymentVouchers(std::vector<InvoicePaymentRecord>& rows) {
    const auto without = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.Tosite == 0; });
    if (without == 0)
        return 0;
    std::int32_t voucher = 0;
    if (CDAO3Numesarj::TakeNumbersInTransaction(kPaymentVoucherSeries, static_cast<std::int32_t>(without), voucher) !=
        0)
        return 1;
    for (InvoicePaymentRecord& row : rows)
        if (row.Tosite == 0)
            row.Tosite = voucher++;
    return 0;
}

std::int32_t ReceivedPaymentVoucher(std::int32_t voucher, std::int32_t bookingDate) {
    const int year = DayNumberToDate(bookingDate).year();
    return voucher + (year % 1000 + 100) * 1000000;
}

PaymentPosting::PaymentPosting(TVEK1Database* older, TVEK3Database* database)
    : older_(older), database_(database != nullptr ? database : DefaultDatabase()) {}

int PaymentPosting::PostPayments() {
    failure_.clear();
    posted_ = 0;
    try {
        TDB1ALaskmaks entries(older_, false);
        ReadyPostingTable(entries);
        OlderTableCursor& cursor = *entries.VEKTable;
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            if (!IsZeroAt(entries.GetFloatField(QStringLiteral("Erotus")), 2)) {
                failure_ =
                    QStringLiteral("Laskussa %1 on maksuerotusta").arg(entries.GetIntField(QStringLiteral("Laskuno")));
                ShowErrorMessage(kTextOnly, failure_);
                return 1;
            }
        }
        {
            TDB1AMyynsuor received(older_, false);
            ReadyPostingTable(received);
            TDB1AMyynkeyt claims(older_, false, QString::fromLatin1(kInterestClaimsTable));
            ReadyPostingTable(claims);
        }
        for (;;) {
            cursor.First();
            while (!cursor.Eof() && entries.GetIntField(QStringLiteral("Laskuno")) == 0)
                cursor.Next();
            if (cursor.Eof())
                return 0;
            InvoicePaymentRecord row;
            if (entries.ReadPaymentRecord(&row, 1) != 0 || PostRow(entries, row) != 0) {
                CancelPaymentEdit(entries);
                failure_ = QStringLiteral("Laskun %1 suoritusta ei voitu kirjata.").arg(row.Laskuno);
                ShowErrorMessage(kTextOnly, failure_);
                return 1;
            }
            ++posted_;
            if (!IsZeroAt(row.Korkosumma, 2))
                AddInterestClaim(row);
        }
    } catch (const SilentAbort&) {
        failure_ = QStringLiteral("Suorituksia ei voitu kirjata.");
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        failure_ = QStringLiteral("Suorituksia ei voitu kirjata.");
    }
    return 1;
}

int PaymentPosting::PostRow(TDB1ALaskmaks& entries, const InvoicePaymentRecord& row) {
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
    if (!transaction.Begun())
        return 1;
    int result = receivedTable.AppendObject(&received);
    if (result == 0 && Fails(PaymentPostingStep::Received))
        result = 1;
    if (result == 0)
        result = CloseReceivable(row);
    if (result == 0)
        result = CDAO3Sidosdet::AddToBalance(row.AsiakasID, row.Myyntisaatava);
    if (result == 0 && Fails(PaymentPostingStep::Balance))
        result = 1;
    if (result == 0) {
        CancelPaymentEdit(entries);
        result = entries.DeleteRecord();
    }
    if (result == 0 && Fails(PaymentPostingStep::EntryDeleted))
        result = 1;
    transaction.End(result);
    return result;
}

int PaymentPosting::CloseReceivable(const InvoicePaymentRecord& row) {
    TDB1AMyynsaat receivables(older_, true);
    SalesKeyRecord key;
    if (!receivables.LocateInt(QStringLiteral("Lasku"), row.Laskuno) || receivables.ReadKeyRecord(&key, 1) != 0) {
        CancelPaymentEdit(receivables);
        return 1;
    }
    if (!IsZeroAt(row.Avoimena, 2)) {
        // Part paid: the invoice stays open with the rest.
        key.Laskusumma = row.Avoimena;
        int result = receivables.WriteKeyRecord(&key, 1);
        CancelPaymentEdit(receivables);
        if (result == 0 && Fails(PaymentPostingStep::Receivable))
            result = 1;
        return result;
    }
    key.Tilapaiva = row.Kirjauspaiva;
    TDB1AMyynmaks paid(older_, true);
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

void PaymentPosting::AddInterestClaim(const InvoicePaymentRecord& row) {
    std::int32_t number = 0;
    if (CDAO3Numesarj::TakeNextNumberInTransaction(kInterestClaimSeries, number) != 0) {
        qCWarning(lcSales) << "no interest claim number for invoice" << row.Laskuno;
        return;
    }
    SalesKeyRecord claim;
    claim.Index = row.AsiakasID != 0 ? row.AsiakasID : number;
    claim.Tilapaiva = row.Nettopaiva + 1;
    claim.Lista = number;
    claim.Lasku = row.Laskuno;
    claim.LaskuasID = row.AsiakasID;
    claim.ToimasID = row.AsiakasID;
    const QString name = TextFromBuffer(row.Asiakasnimi, sizeof row.Asiakasnimi);
    SetKeyLaskunimi(claim, name);
    SetKeyToimnimi(claim, name);
    claim.Laskusumma = row.Korkosumma;
    claim.MyyjaID = row.Maksupaiva + kDayCountFromYearOne;
    claim.Toiminta = static_cast<std::int16_t>(std::trunc(Settings().PenaltyInterestPercent * 10));
    try {
        TDB1AMyynkeyt claims(older_, true, QString::fromLatin1(kInterestClaimsTable));
        if (claims.WriteKeyRecord(&claim, 0) != 0)
            qCWarning(lcSales) << "interest claim of invoice" << row.Laskuno << "not stored";
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "interest claim of invoice" << row.Laskuno << ":" << error.what();
    }
}

} // namespace orvel
