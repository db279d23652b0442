#include "sales/payments/payment_file_import.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/older_layout.h"
#include "data/frames/transaction_guard.h"
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "platform/store/store_error.h"
#include "sales/payments/payment_invoice_reader.h"
#include "sales/payments/payment_posting.h"
#include "sales/payments/unposted_payment_store.h"
#include "sales/sales_logging.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace orvel {

namespace {

// The payments whose invoices are looked up under one read lock: few enough
// that another copy's commit waits only a moment.
constexpr std::size_t kLookupsTogether = 256;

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
    const QString reference = TextFromBuffer(record.Pankkiviite, sizeof record.Pankkiviite).trimmed();
    const QString euros = payment.euro ? QStringLiteral(" EUR") : QStringLiteral(" FIM");
    // One line a payment in the run's report, not one box each: a file of
    // many payments would otherwise ask for as many clicks.
    const auto note = [&](const QString& what) {
        report_ << QStringLiteral("Rivi %1: %2 (%3, %4%5)")
                       .arg(payment.line)
                       .arg(what, TextFromBuffer(record.Asiakasnimi, sizeof record.Asiakasnimi).trimmed(),
                            QString::number(record.Maksettu, 'f', 2), euros);
    };
    if (mode_ == PaymentEntryMode::SettlementFile) {
        if (!lookup.found) {
            note(QStringLiteral("tilausnumeroa %1 ei löydy avoimista laskuista").arg(reference));
            return false;
        }
    } else {
        if (!payment.euro)
            note(QStringLiteral("viitteen %1 suoritus ei ole reskontravaluutassa, otettu silti").arg(reference));
        if (!lookup.found) {
            note(QStringLiteral("pankkiviitettä %1 ei löydy").arg(reference));
            return false;
        }
    }
    const PaymentInvoice& invoice = lookup.invoice;
    if (lookup.unposted || invoicesTaken.contains(invoice.invoiceNumber)) {
        note(QStringLiteral("laskulla %1 on jo vienti").arg(invoice.invoiceNumber));
        return false;
    }
    PaymentEntry entry(mode_);
    entry.LoadInvoice(invoice);
    entry.account = record.Pankkitili;
    entry.SetBookingDate(record.Kirjauspaiva);
    entry.LeavePaymentDate(record.Maksupaiva, Settings().AllowedPaymentDelayDays);
    entry.LeavePaid(ToCents(record.Maksettu));
    entry.LeaveEntry(PaymentEntry::Entry::Receivable, entry.Receivable());
    if (entry.CheckSave(false, Settings().ReferenceMode) != 0)
        return false;
    row = entry.ToRecord();
    lines_[row.Laskuno] = payment.line;
    return true;
}

int PaymentFileImport::Import(const std::vector<BankFilePayment>& payments) {
    written_ = 0;
    report_.clear();
    lines_.clear();
    std::vector<InvoicePaymentRecord> taken;
    taken.reserve(payments.size());
    std::unordered_set<std::int32_t> invoicesTaken;
    std::vector<Lookup> lookups;
    // Its tables stay open over the payments and close before the write.
    std::optional<PaymentInvoiceReader> reader(std::in_place, older_);
    try {
        reader->OpenTables();
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "opening the tables of a bank file's payments:" << error.what();
        return 1;
    }
    for (std::size_t first = 0; first < payments.size(); first += kLookupsTogether) {
        const std::size_t end = std::min(payments.size(), first + kLookupsTogether);
        const auto lookAll = [&] {
            lookups.clear();
            if (mode_ != PaymentEntryMode::SettlementFile) {
                QStringList references;
                for (std::size_t i = first; i < end; ++i)
                    references << TextFromBuffer(payments[i].record.Pankkiviite, sizeof payments[i].record.Pankkiviite);
                reader->ReadAhead(references, Settings().ReferenceMode);
            }
            for (std::size_t i = first; i < end; ++i)
                lookups.push_back(Look(payments[i], *reader));
        };
        try {
            try {
                // Each statement would otherwise take and give back the
                // files' read lock by itself; no question is asked while it
                // is held.
                const store::SharedRead together(database_ != nullptr ? &database_->Connection() : nullptr);
                lookAll();
            } catch (const store::StoreError& error) {
                // A look-up that had to write under the read lock (a register
                // table made on its first use) is refused at once while
                // another copy writes: looked up again statement by
                // statement, each waiting its turn.
                qCInfo(lcSales) << "bank file look-ups read again one by one:" << error.message();
                lookAll();
            }
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "looking up the invoices of a bank file's payments:" << error.what();
            return 1;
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
    // Vouchers come from their series in a transaction of their own, as the
    // typed payments take them; unused ones leave a gap only.
    try {
        if (TakePaymentVouchers(taken) != 0)
            return 1;
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "taking the vouchers of a bank file's payments:" << error.what();
        return 1;
    }
    if (beforeWrite_)
        beforeWrite_();
    StoredPayments stored;
    if (StoreNewUnpostedPayments(taken, stored, older_, database_) != 0)
        return 1;
    // Another copy entered these meanwhile.
    for (const std::int32_t invoice : stored.refused)
        report_ << QStringLiteral("Rivi %1: laskulla %2 on jo vienti").arg(lines_.value(invoice)).arg(invoice);
    // Another copy paid, credited or moved these meanwhile.
    for (const ClosedInvoice& closed : stored.closed)
        report_ << QStringLiteral("Rivi %1: %2")
                       .arg(lines_.value(closed.invoice))
                       .arg(InvoiceClosureText(closed.invoice, closed.closure));
    written_ = stored.stored;
    return 0;
}

} // namespace orvel
