#include "sales/payments/payment_file_import.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/older_layout.h"
#include "data/frames/transaction_guard.h"
#include "sales/payments/payment_posting.h"
#include "sales/sales_logging.h"

#include <algorithm>
#include <exception>

namespace orvel {

namespace {

// The payer, name and amount under a message about a file's payment.
QString PaymentLines(const InvoicePaymentRecord& record, const QString& currency) {
    return TextFromBuffer(record.Pankkiviite, sizeof record.Pankkiviite) + QLatin1Char('\n') +
           TextFromBuffer(record.Asiakasnimi, sizeof record.Asiakasnimi) + QLatin1Char('\n') +
           QString::number(record.Maksettu) + currency;
}

} // namespace

PaymentFileImport::PaymentFileImport(PaymentEntryMode mode, TVEK1Database* older, TVEK3Database* database)
    : mode_(mode), older_(older), database_(database != nullptr ? database : DefaultDatabase()) {}

bool PaymentFileImport::Enter(const BankFilePayment& payment, const std::vector<InvoicePaymentRecord>& taken,
                              InvoicePaymentRecord& row) {
    const InvoicePaymentRecord& record = payment.record;
    const QString reference = TextFromBuffer(record.Pankkiviite, sizeof record.Pankkiviite);
    PaymentInvoice invoice;
    if (mode_ == PaymentEntryMode::SettlementFile) {
        if (FindInvoiceByOrderNumber(reference, invoice, older_) != 0) {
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
        if (FindInvoiceByReference(reference, Settings().ReferenceMode, false, invoice, older_) != 0) {
            ShowErrorMessage(kErrorBankReferenceNotFound,
                             PaymentLines(record, payment.euro ? QStringLiteral(" EUR") : QStringLiteral(" FIM")));
            return false;
        }
    }
    PaymentEntry entry(mode_);
    entry.LoadInvoice(invoice);
    entry.account = record.Pankkitili;
    entry.SetBookingDate(record.Kirjauspaiva);
    entry.LeavePaymentDate(record.Maksupaiva, Settings().AllowedPaymentDelayDays);
    entry.LeavePaid(ToCents(record.Maksettu));
    entry.LeaveEntry(PaymentEntry::Entry::Receivable, entry.Receivable());
    const bool enteredHere = std::any_of(taken.begin(), taken.end(), [&](const InvoicePaymentRecord& other) {
        return other.Laskuno == invoice.invoiceNumber;
    });
    const bool entered = enteredHere || HasUnpostedPayment(invoice.invoiceNumber, older_);
    if (entry.CheckSave(true, entered, Settings().ReferenceMode) != 0)
        return false;
    row = entry.ToRecord();
    return true;
}

int PaymentFileImport::Import(const std::vector<BankFilePayment>& payments) {
    written_ = 0;
    std::vector<InvoicePaymentRecord> taken;
    for (const BankFilePayment& payment : payments) {
        InvoicePaymentRecord row;
        if (Enter(payment, taken, row))
            taken.push_back(row);
    }
    if (taken.empty())
        return 0;
    try {
        TDB1ALaskmaks entries(older_, false);
        entries.CreateTableIfMissing();
        entries.OpenTable();
        // Vouchers come from their series in transactions of their own, as
        // the typed payments take them; an unused one leaves a gap only.
        for (InvoicePaymentRecord& row : taken)
            if (TakePaymentVoucher(row) != 0)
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
