/*
 * Exercises the invoicing of customers whose documents wait and are then gathered into one invoice
 * each. The tests first store customers, then push orders through the invoicing-permission run
 * into the periodic stage, which also keeps one total row per customer. Invoicing a customer
 * prints one invoice, puts it into receivables, moves its sources to the processed stage and drops
 * the total; a failure undoes that customer's work and leaves it selected for another try. Other
 * tests cover the rebuilding of totals, the group range check, the choice of customers by mode and
 * the window that lists them.
 */
#include "platform/ui/grid_model.h"
#include "sales/periodic/periodic_invoicing.h"
#include "sales_windows/stage_windows/periodic_windows.h"
#include "tests/sales_windows/stage_runs_fixture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// Adds periodic customers, waiting documents and a look at the totals to the stage-run fixture.
// The inherited documents, List and InStage do the storing, running and checking.
class PeriodicInvoicingTest : public StageRunsTest {
protected:
    // Customers invoiced once a month, in the register so that the invoice
    // takes their row-picking mode.
    void AddPeriodicCustomer(std::int32_t id, std::int32_t number, std::int16_t rowPicking) {
        DO3Asiakas customer;
        customer.RecordId = id;
        customer.ASIAKASNO = number;
        customer.AAKKOSID = QStringLiteral("ASIAKAS %1").arg(id);
        // Mode 1 has to agree with PeriodicModeBit(1) in WaitingDocument; the selection tests also
        // ask for this customer with mode 1.
        customer.KAUSILASKUTUS = 1;
        customer.RIVIYHDIS = rowPicking;
        TDB3Asiakas customers(&database(), true);
        // An ASSERT in a helper leaves the helper but not the test that called it, so a failed
        // append here is followed by further failures in the test itself.
        ASSERT_EQ(customers.AppendObject(&customer), 0);
        // The details row carries the same RecordId as the customer, which ties the two together.
        DO3Sidosdet details;
        details.RecordId = id;
        TDB3Sidosdet detailRows(&database(), true);
        ASSERT_EQ(detailRows.AppendObject(&details), 0);
    }

    // A document of the customer waiting for periodic invoicing, moved there
    // by the invoicing-permission run so that its total grows as in use.
    std::int32_t WaitingDocument(std::int32_t customer, double deliveryCosts) {
        // One flag word holds both the invoicing mode and the mark that the sum is in euros, so
        // both have to be set together when Toiminta is replaced below.
        const std::int16_t monthly = SalesKeyFlags::PeriodicModeBit(1) | SalesKeyFlags::kSumInEuros;
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->InvoicingCustomer->RecordId = customer;
        order->DeliveryCustomer->RecordId = customer;
        order->Laskunimi = QStringLiteral("Asiakas %1").arg(customer);
        order->Toimkulut = deliveryCosts;
        SalesDocuments::AddRow(*order, 1, 2);
        // EXPECT is used in this helper because it returns a value, and googletest's ASSERT macros
        // work only in functions returning void.
        EXPECT_EQ(documents.Save(*order, 0, SalesState::kInvoicingPermission), 0);
        const std::int32_t list = order->Key.Lista;
        // The key is read back after the save and Toiminta alone is changed, so the sums and names
        // that the save stored are written back as they were.
        SalesKeyRecord key = documents.Key(list, SalesState::kInvoicingPermission);
        key.Toiminta = monthly;
        EXPECT_EQ(WriteSalesKey(SalesState::kInvoicingPermission, list, &key, db()), 0);
        List permission(*this, SalesState::kInvoicingPermission);
        // The selection holds just this list, so documents made by earlier calls are not part of
        // the run.
        StageSelection one{list};
        EXPECT_EQ(permission.runs.MoveToInvoicing(one), 0) << permission.runs.Failure().toStdString();
        return list;
    }

    // Gives the customer's total row, found by the customer id in Index. The result is empty both
    // when there is no row and when the row can't be read.
    std::optional<SalesKeyRecord> Total(std::int32_t customer) {
        TDB1AMyynkeyt totals(db(), true, QString::fromLatin1(kPeriodicTotalsTable));
        SalesKeyRecord total;
        if (!totals.LocateInt(QStringLiteral("Index"), customer) || totals.ReadKeyRecord(&total, 0) != 0)
            return std::nullopt;
        return total;
    }
};

// Three sources with different delivery costs, so that a lost or doubled cost would show in the
// invoice's sum.
TEST_F(PeriodicInvoicingTest, ThreeWaitingDocumentsBecomeOneInvoiceWithCaptionsAndTheirDeliveryCosts) {
    AddPeriodicCustomer(kCustomer, 4242, CombiningMode::kDeliveryNoteAddress);
    const std::int32_t lists[] = {WaitingDocument(kCustomer, 3.0), WaitingDocument(kCustomer, 4.5),
                                  WaitingDocument(kCustomer, 0.5)};
    ASSERT_TRUE(Total(kCustomer));
    // In a total row Laskulaji counts the waiting documents: three were moved to the stage, so it
    // is 3.
    EXPECT_EQ(Total(kCustomer)->Laskulaji, 3);

    List periodic(*this, SalesState::kPeriodic);
    // An empty string means the customer was invoiced; otherwise the text says why it was not.
    ASSERT_EQ(periodic.runs.InvoicePeriodicCustomer(kCustomer), QString());
    for (const std::int32_t list : lists) {
        EXPECT_FALSE(InStage(list, SalesState::kPeriodic));
        EXPECT_TRUE(InStage(list, SalesState::kProcessed));
    }
    // With nothing left waiting the total row is removed, not kept with a count of 0.
    EXPECT_FALSE(Total(kCustomer));
    ASSERT_EQ(periodic.printer.printed.size(), 1u);
    EXPECT_EQ(periodic.printer.printed[0].second, 2);
    // The first half of a printed entry is the list number under which the invoice is stored, so
    // it can be loaded from receivables.
    std::unique_ptr<BC1Myyntila> invoice = documents.Load(periodic.printer.printed[0].first, SalesState::kReceivables);
    ASSERT_TRUE(invoice);
    // Per document: the delivery-note caption, the address caption, its row.
    ASSERT_EQ(invoice->Rows.size(), 9u);
    // Three sources give three rows each, 9 in all. Indexes 0 and 1 are captions and 2 is a
    // product row, and so on, so the product rows are 2, 5 and 8.
    for (std::size_t i = 0; i < invoice->Rows.size(); ++i)
        EXPECT_EQ(invoice->Rows[i]->IsComment != 0, i % 3 != 2) << i;
    EXPECT_TRUE(invoice->Rows[0]->CommentText.startsWith(QStringLiteral("LÄHETE ")));
    // The sources' costs are added up: 3.0 + 4.5 + 0.5 = 8.0.
    EXPECT_DOUBLE_EQ(invoice->Toimkulut, 8.0);
    EXPECT_NE(invoice->Laskunumero, 0);
}

// A failure while the sources are closed (after the invoice and the first
// source were written) rolls the whole customer back: no invoice, its
// documents and its total as they were. The run goes on with the next
// customer and names the failed one at the end.
TEST_F(PeriodicInvoicingTest, AFailureInsideACustomerLeavesItAsItWasAndTheRunGoesOn) {
    AddPeriodicCustomer(kCustomer, 4242, CombiningMode::kProductsOnly);
    AddPeriodicCustomer(kOtherCustomer, 4343, CombiningMode::kProductsOnly);
    // Three sources put one before the failing one, one at it and one after it, so the rollback is
    // checked for work done, begun and not yet reached.
    const std::int32_t failing[] = {WaitingDocument(kCustomer, 0), WaitingDocument(kCustomer, 0),
                                    WaitingDocument(kCustomer, 0)};
    const std::int32_t other = WaitingDocument(kOtherCustomer, 0);
    const SalesKeyRecord totalBefore = *Total(kCustomer);
    // Counted after the documents were made and before the run, so the difference at the end is
    // what the run itself added.
    const std::size_t receivablesBefore =
        StoredRows(*OpenSalesStageTable(SalesState::kReceivables, db())->VEKTable).size();

    List periodic(*this, SalesState::kPeriodic);
    // The first customer's second source fails once its key row is written.
    periodic.runs.FailClosingSource(1, SalesSaveStep::KeyRow, kCustomer);
    std::vector<PeriodicCustomer> selected{{kCustomer, 4242, QStringLiteral("Asiakas 500")},
                                           {kOtherCustomer, 4343, QStringLiteral("Asiakas 501")}};
    // The run works through the list with the function given and takes the invoiced customers out
    // of selected, which therefore has to be a variable the test can look at afterwards.
    const QString failures = RunPeriodicInvoicing(
        selected, [&](std::int32_t customer) { return periodic.runs.InvoicePeriodicCustomer(customer); });

    // Each failed customer gets a line with its number, name and the returned text; the closing
    // sentence counts them, here 1 of the 2 selected.
    EXPECT_EQ(failures, QStringLiteral("Asiakas 4242 Asiakas 500: laskun tallennus ei onnistunut, asiakkaan "
                                       "tilaukset jäivät ennalleen\nLaskuttamatta jäi 1 asiakasta; ne jäivät "
                                       "valituiksi."));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].id, kCustomer);
    for (const std::int32_t list : failing)
        EXPECT_TRUE(InStage(list, SalesState::kPeriodic)) << list;
    // The first source was already closed when the second failed, so its absence from the
    // processed stage shows that finished steps are undone too.
    EXPECT_FALSE(InStage(failing[0], SalesState::kProcessed));
    ASSERT_TRUE(Total(kCustomer));
    EXPECT_EQ(Total(kCustomer)->Laskulaji, totalBefore.Laskulaji);
    EXPECT_DOUBLE_EQ(Total(kCustomer)->Laskusumma, totalBefore.Laskusumma);
    // Only the other customer's invoice went into receivables.
    EXPECT_EQ(StoredRows(*OpenSalesStageTable(SalesState::kReceivables, db())->VEKTable).size(), receivablesBefore + 1);
    EXPECT_TRUE(InStage(other, SalesState::kProcessed));
    EXPECT_FALSE(Total(kOtherCustomer));
}

// The rebuild works from the documents that wait, not from the old totals: a count that is too
// high is corrected and a total without documents disappears.
TEST_F(PeriodicInvoicingTest, RebuildingTheTotalsGivesExactSumsAfterDocumentsCameAndWent) {
    AddPeriodicCustomer(kCustomer, 4242, CombiningMode::kProductsOnly);
    AddPeriodicCustomer(kOtherCustomer, 4343, CombiningMode::kProductsOnly);
    const std::int32_t a = WaitingDocument(kCustomer, 0);
    WaitingDocument(kCustomer, 0);
    WaitingDocument(kOtherCustomer, 0);
    // The customer's two documents are made alike, so the sum of the one deleted below is also the
    // sum of the one that stays.
    const double sumA = documents.Key(a, SalesState::kPeriodic).Laskusumma;
    {
        // One document leaves the stage by hand; a stale total of a customer
        // with nothing waiting stays from before.
        std::unique_ptr<TDB1AMyynkeyt> waiting = OpenSalesStageTable(SalesState::kPeriodic, db());
        // Deleting the key row straight from the table leaves the customer's total untouched, so
        // it still counts two documents until the rebuild.
        ASSERT_EQ(DeleteKeyRowOfTable(waiting->VEKTable, a), 0);
        TDB1AMyynkeyt totals(db(), true, QString::fromLatin1(kPeriodicTotalsTable));
        SalesKeyRecord stale;
        stale.Index = stale.LaskuasID = 777;
        stale.Laskusumma = 99;
        ASSERT_EQ(totals.WriteKeyRecord(&stale, 0), 0);
    }
    ASSERT_EQ(RebuildPeriodicTotals(db()), 0);
    ASSERT_TRUE(Total(kCustomer));
    EXPECT_EQ(Total(kCustomer)->Laskulaji, 1);
    // Sums are compared to within half a cent, since they are floating-point values.
    EXPECT_NEAR(Total(kCustomer)->Laskusumma, sumA, 0.005);
    ASSERT_TRUE(Total(kOtherCustomer));
    EXPECT_EQ(Total(kOtherCustomer)->Laskulaji, 1);
    EXPECT_FALSE(Total(777));
}

// No customer is added, so both entries fail before anything is written: id 0 stops with Vaihe1,
// and an id without waiting documents with Vaihe2.
TEST_F(PeriodicInvoicingTest, ACustomerWithoutWaitingDocumentsOrWithoutAnIdIsNamedAndNothingChanges) {
    List periodic(*this, SalesState::kPeriodic);
    std::vector<PeriodicCustomer> selected{{0, 11, QStringLiteral("Ilman tunnusta")},
                                           {kCustomer, 12, QStringLiteral("Ei tilauksia")}};
    const QString failures = RunPeriodicInvoicing(
        selected, [&](std::int32_t customer) { return periodic.runs.InvoicePeriodicCustomer(customer); });
    EXPECT_EQ(failures, QStringLiteral("Asiakas 11 Ilman tunnusta: Vaihe1\nAsiakas 12 Ei tilauksia: Vaihe2\n"
                                       "Laskuttamatta jäi 2 asiakasta; ne jäivät valituiksi."));
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_TRUE(periodic.printer.printed.empty());
}

// A bound of 0 is open: 9 is within 5 to 0, and 3 within 0 to 3. Given bounds belong to the range,
// so 5 and 7 are both within 5 to 7. With both bounds 0 nothing matches, as the case of 5 shows.
TEST(PeriodicGroupRange, BoundsGivenAndNot) {
    const struct {
        int number, from, to;
        bool in;
    } cases[] = {{5, 5, 0, true}, {9, 5, 0, true}, {4, 5, 0, false}, {3, 0, 3, true},  {4, 0, 3, false},
                 {5, 5, 7, true}, {7, 5, 7, true}, {8, 5, 7, false}, {4, 5, 7, false}, {5, 0, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupNumberInRange(c.number, c.from, c.to), c.in) << c.number << " " << c.from << "-" << c.to;
}

TEST_F(PeriodicInvoicingTest, SelectingByModeTakesOnlyTheCustomersOfThatMode) {
    AddPeriodicCustomer(kCustomer, 4242, 0);
    {
        // Written out by hand because AddPeriodicCustomer fixes the mode at 1, and this customer
        // needs mode 2.
        DO3Asiakas twice;
        twice.RecordId = kOtherCustomer;
        twice.ASIAKASNO = 4343;
        twice.AAKKOSID = QStringLiteral("KAKSI");
        twice.KAUSILASKUTUS = 2;
        TDB3Asiakas customers(&database(), true);
        ASSERT_EQ(customers.AppendObject(&twice), 0);
        DO3Sidosdet details;
        details.RecordId = kOtherCustomer;
        TDB3Sidosdet detailRows(&database(), true);
        ASSERT_EQ(detailRows.AppendObject(&details), 0);
    }
    // No customer is stored under 999; such an id is left out of either result and does not stop
    // the search.
    const std::vector<std::int32_t> ids{kCustomer, kOtherCustomer, 999};
    EXPECT_EQ(CustomersOfPeriodicMode(ids, 2), std::vector<std::int32_t>{kOtherCustomer});
    EXPECT_EQ(CustomersOfPeriodicMode(ids, 1), std::vector<std::int32_t>{kCustomer});
}

TEST_F(PeriodicInvoicingTest, TheWindowListsTheCustomersAndSelectsByModeTwiceToNone) {
    AddPeriodicCustomer(kCustomer, 4242, 0);
    AddPeriodicCustomer(kOtherCustomer, 4343, 0);
    WaitingDocument(kCustomer, 0);
    WaitingDocument(kCustomer, 0);
    WaitingDocument(kOtherCustomer, 0);
    TLPxKausrivi window(nullptr, db());
    window.resize(560, 360);
    window.show();
    window.MenuTPaivitaClick();
    QCoreApplication::processEvents();
    // One row per customer and not per document: three documents wait, two of them for the same
    // customer.
    ASSERT_EQ(window.DtsrcForm->rowCount(), 2);
    // Both customers are invoiced once a month: selected, then unselected.
    window.ToggleCustomers(CustomersOfPeriodicMode({kCustomer, kOtherCustomer}, 1));
    EXPECT_EQ(window.SelectedCustomers().size(), 2u);
    window.ToggleCustomers(CustomersOfPeriodicMode({kCustomer, kOtherCustomer}, 1));
    EXPECT_TRUE(window.SelectedCustomers().empty());
    // Starting from nothing selected, one id selects just that customer.
    window.ToggleCustomers({kOtherCustomer});
    ASSERT_EQ(window.SelectedCustomers().size(), 1u);
    EXPECT_EQ(window.SelectedCustomers()[0].id, kOtherCustomer);
    window.MenuNTilausClick();
    QCoreApplication::processEvents();
    ASSERT_NE(window.Documents, nullptr);
    // The documents shown belong to the customer on the current row, whatever is selected. The
    // first row's customer has two documents waiting and the second has one.
    EXPECT_EQ(window.Documents->DtsrcForm->rowCount(), window.DtsrcForm->CurrentRow() == 0 ? 2 : 1);
    // Pictures of both windows are saved when the variable names a directory; without it the test
    // ends with the checks above.
    const QString dir = qEnvironmentVariable("ORVEL_SHOW_DIR");
    if (!dir.isEmpty()) {
        window.Documents->resize(1100, 520);
        QCoreApplication::processEvents();
        window.grab().save(QDir(dir).filePath(QStringLiteral("kausrivi.png")));
        window.Documents->grab().save(QDir(dir).filePath(QStringLiteral("kauslask.png")));
    }
}

} // namespace
} // namespace orvel::test
