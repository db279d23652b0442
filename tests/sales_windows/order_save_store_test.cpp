/*
 * Runs the order save procedure against a real store in a test database, where the other parts of
 * a save can go wrong: numbering, rollback and two programs saving at once. The fixture prepares a
 * product, an invoice number series and a customer with a balance, and the tests read the tables
 * back after saving. One test starts a second copy of the test program, which opens the same
 * directory and saves invoices side by side with the parent. The two copies keep in step by short
 * messages.
 */
#include "data/parties/party_daos.h"
#include "data/parties/party_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "sales_windows/order_window/order_save_procedure.h"
#include "sales_windows/order_window/order_source.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/second_copy.h"

#include <set>

#include <optional>

namespace orvel::test {
namespace {

// The order window's source in the program: the save service of the store.
class StoreSource final : public SalesOrderSource {
public:
    explicit StoreSource(const SalesDocuments& documents) : documents_(documents) {}
    int ReadOrder(BC1Myyntila&, const SalesKeyRecord&) override { return 1; }
    int SaveOrder(BC1Myyntila& order, int callerState, int targetState) override {
        return documents_.Save(order, callerState, targetState, failAfter);
    }
    // Names the write after which the store is to fail; empty means a normal save. It is read anew
    // at each save, so a test can fail one attempt and let the next through.
    std::optional<SalesSaveStep> failAfter;

private:
    const SalesDocuments& documents_;
};

class OrderSaveStoreTest : public SalesStoreTest {
protected:
    OrderSaveStoreTest() {
        AddProduct(1, 100);
        TDB3Numesarj series(&database(), true);
        DO3Numesarj row;
        row.RecordId = 2;
        row.SELITE = QStringLiteral("Laskut");
        // The series holds the next number to give, so the first invoice gets 5000 itself and the
        // series then stands at 5001.
        row.LUKUARVO = 5000;
        row.MAXARVO = 999999;
        row.HALYTYSRAJA = 900000;
        EXPECT_EQ(series.AppendObject(&row), 0);
        TDB3Sidosdet details(&database(), true);
        DO3Sidosdet customer;
        customer.RecordId = kCustomer;
        customer.SALDO = 100;
        EXPECT_EQ(details.AppendObject(&customer), 0);
    }

    double Balance() {
        std::unique_ptr<DO3Sidosdet> found = CDAO3Sidosdet::FindById(kCustomer, 0, &database());
        // Read from the database at every call, so it shows what was really stored. A missing
        // customer gives -1, which matches no expected balance.
        return found ? found->SALDO : -1;
    }

    std::unique_ptr<BC1Myyntila> NewInvoice() {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->InvoicingCustomer->RecordId = kCustomer;
        order->Nettopaiva = 45030; // terms without days: the due date is typed
        SalesDocuments::AddRow(*order, 1, 2);
        return order;
    }

    StoreSource source{documents};
    // The program's own services, not a fake, so that numbers come from the series table.
    OrderSaveServices services;
    OrderSaveProcedure save{source, services};
};

TEST_F(OrderSaveStoreTest, NewInvoiceIntoReceivablesIsNumberedStoredAndBalanced) {
    std::unique_ptr<BC1Myyntila> order = NewInvoice();
    ASSERT_EQ(save.SaveOrder(*order, 0, 200), 0);
    EXPECT_EQ(order->Laskunumero, 5000);
    EXPECT_NE(documents.Key(order->Key.Lista, 200).Lista, 0);
    // The invoice comes to 20.00 plus 24 % VAT, or 24.80, on top of the opening balance of 100.
    EXPECT_DOUBLE_EQ(Balance(), 124.8);
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(2), 5001);
}

TEST_F(OrderSaveStoreTest, FailureAfterAnyWriteLeavesNothingButTheTakenNumber) {
    for (const SalesSaveStep step :
         {SalesSaveStep::Rows, SalesSaveStep::Header, SalesSaveStep::KeyRow, SalesSaveStep::Balance}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Taken inside the loop, because each round ends with a successful save that adds an
        // invoice and 24.8 to the balance.
        const auto before = Everything();
        const double balance = Balance();
        std::unique_ptr<BC1Myyntila> order = NewInvoice();
        source.failAfter = step;
        EXPECT_NE(save.SaveOrder(*order, 0, 200), 0);
        EXPECT_EQ(Everything(), before);
        EXPECT_DOUBLE_EQ(Balance(), balance);
        // The number is not given back when the save fails; it stays on the order for the next
        // attempt.
        const std::int32_t taken = order->Laskunumero;
        EXPECT_NE(taken, 0);

        // Saving again keeps that number and takes no other.
        source.failAfter.reset();
        const std::int32_t next = CDAO3Numesarj::PeekNumber(2);
        ASSERT_EQ(save.SaveOrder(*order, 0, 200), 0);
        EXPECT_EQ(order->Laskunumero, taken);
        EXPECT_EQ(CDAO3Numesarj::PeekNumber(2), next);
        EXPECT_DOUBLE_EQ(Balance(), balance + 24.8);
    }
}

constexpr int kInvoicesPerCopy = 15;

std::unique_ptr<BC1Myyntila> NewInvoiceOf(const SalesDocuments& documents) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->InvoicingCustomer->RecordId = kCustomer;
    order->Nettopaiva = 45030;
    SalesDocuments::AddRow(*order, 1, 2);
    return order;
}

// Saves new invoices into receivables as soon as the parent says "go".
TEST(OrderSaveCopies, ChildSavesInvoices) {
    // An ordinary run of the tests skips this one; it does its work when the parent test starts it
    // by name.
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    SalesCopy copy(SecondCopyArg("dir"), QStringLiteral("MATTI"));
    ScriptedPresenter presenter;
    // The VAT the parent's fixture computes with.
    ClearVatRateTable();
    VatRateTable[0] = {0.0, 0.0};
    VatRateTable[1] = {24.0, 0.0};
    // Settings and the VAT table live in the memory of one process, so this copy must set them
    // itself for its invoices to come to the same 24.80.
    Settings().DefaultVatPercent = 24.0;
    Settings().SmallInvoiceLimit = 0;
    Settings().TransportInsurancePercent = 0;
    Settings().UseCentRounding = false;
    TDB1ATuotteet products(copy.older.get(), true);
    const SalesDocuments documents{&copy.database, copy.older.get(), &products};
    StoreSource source(documents);
    OrderSaveServices services;
    OrderSaveProcedure save(source, services);
    // Sent once everything is open, so that the slow start is over and both copies save during the
    // same time.
    SayToParent("ready");
    if (HearFromParent() != "go")
        return;
    for (int i = 0; i < kInvoicesPerCopy; ++i) {
        std::unique_ptr<BC1Myyntila> order = NewInvoiceOf(documents);
        if (save.SaveOrder(*order, 0, 200) != 0) {
            SayToParent("failed");
            return;
        }
    }
    SayToParent("done");
}

TEST_F(OrderSaveStoreTest, TwoCopiesSavingInvoicesAtOnceGetDistinctNumbersAndExactBalance) {
    SecondCopy child("OrderSaveCopies.ChildSavesInvoices", {{"dir", store.path()}});
    child.Expect("ready");
    child.Say("go");
    for (int i = 0; i < kInvoicesPerCopy; ++i) {
        std::unique_ptr<BC1Myyntila> order = NewInvoiceOf(documents);
        ASSERT_EQ(save.SaveOrder(*order, 0, 200), 0);
    }
    // The tables are counted only after the child has finished, or its last invoices could be
    // missing.
    child.Expect("done");
    EXPECT_EQ(child.Finish(), 0) << child.Errors().toStdString();

    std::set<std::int32_t> numbers;
    TDB1AMyyntila headers(db(), true);
    for (headers.VEKTable->First(); !headers.VEKTable->Eof(); headers.VEKTable->Next())
        numbers.insert(headers.GetIntField("Laskunumero"));
    // The set drops duplicates, so 30 entries mean 30 different numbers. With 5000 as the lowest
    // and 5029 as the highest there are no gaps either.
    EXPECT_EQ(numbers.size(), 2u * kInvoicesPerCopy);
    EXPECT_EQ(*numbers.begin(), 5000);
    EXPECT_EQ(*numbers.rbegin(), 5000 + 2 * kInvoicesPerCopy - 1);
    EXPECT_EQ(StoredRows(*OpenSalesStageTable(200, db())->VEKTable).size(), 2u * kInvoicesPerCopy);
    // 100 + 30 * 24.8 = 844. An update lost between the copies would leave the balance 24.8 short;
    // the tolerance covers the rounding of repeated additions.
    EXPECT_NEAR(Balance(), 100 + 2 * kInvoicesPerCopy * 24.8, 1e-6);
}

} // namespace
} // namespace orvel::test
