/*
 * Sets up the state the payment tests share and gives them short steps for working on it. The
 * constructor stores a product, two number series and a customer row, and Invoice relies on the
 * product and the customer. Fill turns an invoice into a finished payment row with its voucher,
 * and Enter also writes that row to its table. The other helpers read back stored rows, the
 * balance or a sales key. When a payment raises a question, its answer has to be queued in the
 * presenter before Fill or Enter is called.
 */
#pragma once

// Payments entered, stored and posted on a fresh store: invoices in
// receivables for one customer, the payment and interest-claim number series
// and the customer's balance row.

#include "core/date_helpers.h"
#include "core/money.h"
#include "data/frames/older_layout.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "sales/payments/payment_entry.h"
#include "sales/payments/payment_posting.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <QDate>

#include <optional>

namespace orvel::test {

// Start value of series 9, so the first payment filled in by a test gets voucher 15 and the next
// one 16.
inline constexpr std::int32_t kFirstVoucher = 15;

class PaymentPostingTest : public SalesStoreTest {
protected:
    // The checks are EXPECT because a fatal ASSERT returns from its function, which a constructor
    // does not allow.
    PaymentPostingTest() {
        AddProduct(1, 100);
        TDB3Numesarj series(&database(), true);
        for (const auto& [id, start] : {std::pair{9, kFirstVoucher}, std::pair{13, 801}}) {
            DO3Numesarj row;
            row.RecordId = id;
            row.SELITE = QStringLiteral("Sarja %1").arg(id);
            row.LUKUARVO = start;
            row.MAXARVO = 999999;
            row.HALYTYSRAJA = 999000;
            EXPECT_EQ(series.AppendObject(&row), 0);
        }
        TDB3Sidosdet details(&database(), true);
        DO3Sidosdet customer;
        customer.RecordId = kCustomer;
        EXPECT_EQ(details.AppendObject(&customer), 0);
        Settings().ReferenceMode = 0;
        Settings().PenaltyInterestPercent = 10;
    }

    // An invoice saved into receivables, its sum on the customer's balance.
    std::int32_t Invoice(double quantity, std::int32_t number = 0) {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->InvoicingCustomer->RecordId = kCustomer;
        order->DeliveryCustomer->RecordId = kCustomer;
        // Without a number the counter supplies one, 7001 first. A number given by the caller
        // leaves the counter where it was.
        order->Laskunumero = number != 0 ? number : ++invoiceNumber_;
        order->Tilausnumero = QStringLiteral("VK-%1").arg(order->Laskunumero);
        // Fourteen days before the net date, which makes it 16 February 2024.
        order->Laskupaiva = NetDate() - 14;
        order->Nettopaiva = NetDate();
        order->Korkopros = 10;
        SalesDocuments::AddRow(*order, 1, quantity);
        EXPECT_EQ(documents.Save(*order, 0, SalesState::kReceivables), 0);
        return order->Laskunumero;
    }

    static std::int32_t NetDate() { return DateToDayNumber(QDate(2024, 3, 1)); }

    // A typed payment of the invoice, filled in as the editor fills it and
    // with its voucher, not stored.
    InvoicePaymentRecord Fill(std::int32_t invoiceNumber, std::optional<Cents> paid = std::nullopt,
                              std::int32_t paymentDate = NetDate()) {
        PaymentInvoice invoice;
        EXPECT_EQ(FindInvoiceByNumber(invoiceNumber, invoice, db()), 0);
        PaymentEntry entry;
        entry.LoadInvoice(invoice);
        entry.LeavePaymentDate(paymentDate, 0);
        // With no sum given the invoice is paid in full, in cents.
        entry.LeavePaid(paid.value_or(invoice.invoiceSum));
        EXPECT_FALSE(HasUnpostedPayment(invoiceNumber, db()));
        EXPECT_EQ(entry.CheckSave(false, Settings().ReferenceMode), 0);
        InvoicePaymentRecord row = entry.ToRecord();
        EXPECT_EQ(TakePaymentVoucher(row), 0);
        return row;
    }

    // A typed payment of the invoice, saved into LASKMAKS as the editor saves.
    InvoicePaymentRecord Enter(std::int32_t invoiceNumber, std::optional<Cents> paid = std::nullopt,
                               std::int32_t paymentDate = NetDate()) {
        const InvoicePaymentRecord row = Fill(invoiceNumber, paid, paymentDate);
        TDB1ALaskmaks entries(db(), false);
        Ready(entries);
        EXPECT_EQ(entries.WritePaymentRecord(&row, 0), 0);
        return row;
    }

    // Gives -1 for a missing customer row, so that it cannot pass for a settled balance of 0.
    double Balance() {
        std::unique_ptr<DO3Sidosdet> found = CDAO3Sidosdet::FindById(kCustomer, 0, &database());
        return found ? found->SALDO : -1;
    }

    // Creates the table first if needed, so a call also prepares it for other processes. The
    // caller's temporary table lives until the call has returned.
    std::vector<QString> Rows(TVEK1AFRTable&& table) {
        if (table.CreateTableIfMissing() != 0)
            return {};
        table.OpenTable();
        return StoredRows(*table.VEKTable);
    }
    std::vector<QString> Entries() { return Rows(TDB1ALaskmaks(db(), false)); }
    std::vector<QString> Received() { return Rows(TDB1AMyynsuor(db(), false)); }
    std::vector<QString> Claims() {
        return Rows(TDB1AMyynkeyt(db(), false, QString::fromLatin1(kInterestClaimsTable)));
    }

    // A key left at its defaults, with Lista 0, tells that the invoice is not in the table of that
    // state.
    SalesKeyRecord Receivable(std::int32_t invoiceNumber, int state) {
        SalesKeyRecord key;
        std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, db());
        if (table->LocateInt(QStringLiteral("Lasku"), invoiceNumber))
            table->ReadKeyRecord(&key, 0);
        return key;
    }

    ScriptedPresenter presenter;

private:
    std::int32_t invoiceNumber_ = 7000;
};

} // namespace orvel::test
