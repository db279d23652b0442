#include "sales/payments/payment_file_import.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/older_layout.h"
#include "data/frames/transaction_guard.h"
#include "platform/store/connection.h"
#include "sales/payments/payment_invoice_reader.h"
#include "sales/payments/payment_posting.h"
#include "sales/sales_logging.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace orvel {

namespace {

// The payments whose invoices are looked up under one read lock: few enough
// that another copy's commit waits only a moment.
constexpr std::size_t kLookupsTogether = 256;

// The payer, name and amount under a message about a file's payment.
QString PaymentLines(const InvoicePaymentRecord& record, const QString& currency) {
    return TextFromBuffer(record.Pankkiviite, sizeof record.Pankkiviite) + QLatin1Char('\n') +
           TextFromBuffer(record.Asiakasnimi, sizeof record.Asiakasnimi) + QLatin1Char('\n') +
           QString::number(record.Maksettu) + currency;
}

} // namespace

PaymentFileImport::PaymentFileImport(PaymentEntryMode mode, TVEK1Database* older, TVEK3Database* database)
    : mode_(mode), older_(older), database_(database != nullptr ? database : DefaultDatabase()) {}

PaymentFileImport::Lookup PaymentFileImport::Look(const BankFilePayment& payment, PaymentInvoiceReader& reader) const {
    const QString reference = TextFromBuffer(payment.record.Pankkiviite, sizeof payment.record.Pankkiviite);
    Lookup lookup;
    lookup.found = (mode_ == PaymentEntryMode::SettlementFile
                        ? reader.ByOrderNumber(reference, lookup.invoice)
                        : reader.ByReference(reference, Settings().ReferenceMode, false, lookup.invoice)) == 0;
    lookup.unposted = lookup.found && reader.HasUnposted(lookup.invoice.invoiceNumber);
    return lookup;
}

bool PaymentFileImport::Enter(const BankFilePayment& payment, const Lookup& lookup,
                              const std::unordered_set<std::int32_t>& invoicesTaken, InvoicePaymentRecord& row) {
    const InvoicePaymentRecord& record = payment.record;
    const QString reference = TextFromBuffer(record.Pankkiviite, sizeof record.Pankkiviite);
    if (mode_ == PaymentEntryMode::SettlementFile) {
        if (!lookup.found) {
            ShowErrorMessage(kTextOnly, QStringLiteral("Tilausnumeroa ") + reference +
                                            QStringLiteral(" ei löydy avoimista laskuista !!!\n\n") +
                                            TextFromBuffer(record.Asiakasnimi, sizeof record.Asiakasnimi) +
                                            QLatin1Char('\n') + QString::number(record.Maksettu) +
                                            QStringLiteral(" EUR"));
            return false;
        }
    } else {
        if (!payment.euro)
            ShowErrorMessage(kErrorPaymentNotInLedgerCurrency, PaymentLines(record, QStringLiteral(" FIM")));
        if (!lookup.found) {
            ShowErrorMessage(kErrorBankReferenceNotFound,
                             PaymentLines(record, payment.euro ? QStringLiteral(" EUR") : QStringLiteral(" FIM")));
            return false;
        }
    }
    const PaymentInvoice& invoice = lookup.invoice;
    PaymentEntry entry(mode_);
    entry.LoadInvoice(invoice);
    entry.account = record.Pankkitili;
    entry.SetBookingDate(record.Kirjauspaiva);
    entry.LeavePaymentDate(record.Maksupaiva, Settings().AllowedPaymentDelayDays);
    entry.LeavePaid(ToCents(record.Maksettu));
    entry.LeaveEntry(PaymentEntry::Entry::Receivable, entry.Receivable());
    const bool entered = lookup.unposted || invoicesTaken.contains(invoice.invoiceNumber);
    if (entry.CheckSave(true, entered, Settings().ReferenceMode) != 0)
        return false;
    row = entry.ToRecord();
    return true;
}

int PaymentFileImport::Import(const std::vector<BankFilePayment>& payments) {
    written_ = 0;
    std::vector<InvoicePaymentRecord> taken;
    std::unordered_set<std::int32_t> invoicesTaken;
    std::vector<Lookup> lookups;
    // Its tables stay open over the payments and close before the write.
    std::optional<PaymentInvoiceReader> reader(std::in_place, older_);
    for (std::size_t first = 0; first < payments.size(); first += kLookupsTogether) {
        const std::size_t end = std::min(payments.size(), first + kLookupsTogether);
        lookups.clear();
        {
            // Each statement would otherwise take and give back the files'
            // read lock by itself; no question is asked while it is held.
            const store::SharedRead together(database_ != nullptr ? &database_->Connection() : nullptr);
            if (mode_ != PaymentEntryMode::SettlementFile) {
                QStringList references;
                for (std::size_t i = first; i < end; ++i)
                    references << TextFromBuffer(payments[i].record.Pankkiviite, sizeof payments[i].record.Pankkiviite);
                reader->ReadAhead(references, Settings().ReferenceMode);
            }
            for (std::size_t i = first; i < end; ++i)
                lookups.push_back(Look(payments[i], *reader));
        }
        for (std::size_t i = first; i < end; ++i) {
            InvoicePaymentRecord row;
            if (Enter(payments[i], lookups[i - first], invoicesTaken, row)) {
                taken.push_back(row);
                invoicesTaken.insert(row.Laskuno);
            }
        }
    }
    reader.reset();
    if (taken.empty())
        return 0;
    try {
        TDB1ALaskmaks entries(older_, false);
        entries.CreateTableIfMissing();
        entries.OpenTable();
        // Vouchers come from their series in a transaction of their own, as
        // the typed payments take them; unused ones leave a gap only.
        if (TakePaymentVouchers(taken) != 0)
            return 1;
        TransactionGuard transaction(database_);
        if (!transaction.Begun())
            return 1;
        int result = 0;
        for (const InvoicePaymentRecord& row : taken)
            if (result == 0)
                result = entries.WritePaymentRecord(&row, 0);
        transaction.End(result);
        if (result == 0)
            written_ = static_cast<int>(taken.size());
        return result == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "writing the payments of a bank file:" << error.what();
        return 1;
    }
}

} // namespace orvel
