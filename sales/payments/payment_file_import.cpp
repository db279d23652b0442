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

// The payer, name and amount under a message about a file's payment.
QString PaymentLines(const InvoicePaymentRecord& record, const QString& currency) {
    return TextFromBuffer(record.Pankkiviite, sizeof record.Pankkiviite) + QLatin1Char('\n') +
           TextFromBuffer(record.Asiakasnimi, sizeof record.Asiakasnimi) + QLatin1Char('\n') +
           QString::number(record.Maksettu) + currency;
}

// The rows appended with one prepared insert for each shape of row (which
// fields are set), run once for each row: the module's Post would read every
// new row back, and a file's payments are not looked at one by one. Each row
// goes through the module's own field rules into the cursor's insert buffer
// first, so it is stored as Post stores it. 1 when a row failed (logged).
int AppendRows(TDB1ALaskmaks& entries, const std::vector<InvoicePaymentRecord>& rows) {
    OlderTableCursor& cursor = *entries.VEKTable;
    const store::TableDef& definition = cursor.Definition();
    for (const store::ColumnDef& column : definition.columns)
        if (column.type == store::ColumnType::AutoInc) {
            // Post numbers such a column; rows of this table have none.
            for (const InvoicePaymentRecord& row : rows)
                if (entries.WritePaymentRecord(&row, WriteAppend) != 0)
                    return 1;
            return 0;
        }
    store::Connection& connection = *cursor.connection();
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    struct Shape {
        QString sql;
        store::StatementRef ref;
    };
    QHash<QByteArray, Shape> shapes;
    const int count = cursor.FieldCount();
    QByteArray shape(count, '0');
    std::vector<store::Value> values(static_cast<std::size_t>(count));
    for (const InvoicePaymentRecord& row : rows) {
        try {
            cursor.Append();
            const int written = entries.WriteFromBuffer(row, WriteOnly);
            for (int i = 0; written == 0 && i < count; ++i) {
                values[static_cast<std::size_t>(i)] = cursor.ValueAt(i);
                shape[i] = values[static_cast<std::size_t>(i)].IsNull() ? '0' : '1';
            }
            cursor.Cancel();
            if (written != 0)
                return 1;
            Shape& known = shapes[shape];
            if (known.sql.isEmpty()) {
                // Columns left empty are not named, as Post leaves them to
                // their defaults.
                QStringList names, marks;
                for (int i = 0; i < count; ++i)
                    if (shape[i] == '1') {
                        names << layout->quotedColumns.at(i);
                        marks << QStringLiteral("?");
                    }
                known.sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(layout->table)
                                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(layout->table, names.join(QStringLiteral(", ")),
                                                       marks.join(QStringLiteral(", ")));
            }
            try {
                store::StatementLease statement = connection.Prepare(known.sql, known.ref);
                int slot = 1;
                for (int i = 0; i < count; ++i)
                    if (shape[i] == '1')
                        statement->Bind(slot++, values[static_cast<std::size_t>(i)]);
                while (statement->Step()) {
                }
            } catch (const store::StoreError& error) {
                // Shown as a failed Post shows it.
                if (cursor.OnPostError)
                    cursor.OnPostError(error);
                throw;
            }
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "writing a payment of a bank file:" << error.what();
            return 1;
        }
    }
    return 0;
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
    taken.reserve(payments.size());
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
        const int result = AppendRows(entries, taken);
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
