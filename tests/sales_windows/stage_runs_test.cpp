/*
 * Runs the stage lists' operations over documents saved in a fresh store and checks where each
 * document ends up. A test saves documents into a stage, opens that stage's List, queues the
 * answer a question will need and hands over a selection of list numbers. A run returns 0 on
 * success and takes the documents it moved out of the selection; when it fails, the rest stay
 * selected and Failure() holds the text. The checks then read the key rows, the recording printer
 * and the presenter. Number series belong to the same store, so an expected number depends on how
 * many were drawn before it.
 */
#include "tests/sales_windows/stage_runs_fixture.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// Series 1 of the fixture starts at 700. Printing from the delivery stage draws a number for each
// document and moves it on, while a document that already carries a number in Lahete is printed
// again under that number.
TEST_F(StageRunsTest, DeliveryNotesMoveOnWithANumberAndAReprintKeepsIt) {
    const std::int32_t first = SaveDocument(SalesState::kDeliveryPermission);
    const std::int32_t second = SaveDocument(SalesState::kDeliveryPermission);
    {
        // The inner block ends this list, its cursor and its printer before the next stage is
        // opened, so the later count of printed documents starts from zero.
        List delivery(*this, SalesState::kDeliveryPermission);
        StageSelection selection{first, second};
        // Preview asks nothing and still moves the documents.
        ASSERT_EQ(delivery.runs.PrintSelected(selection, 1, 1), 0);
        EXPECT_TRUE(selection.empty());
        EXPECT_EQ(delivery.printer.printed.size(), 2u);
    }
    EXPECT_FALSE(InStage(first, SalesState::kDeliveryPermission));
    ASSERT_TRUE(InStage(first, SalesState::kInvoicingPermission));
    // Numbers follow the order of the selection: the first document gets 700 and the second 701.
    const std::int32_t note = documents.Key(first, SalesState::kInvoicingPermission).Lahete;
    EXPECT_EQ(note, 700);
    EXPECT_EQ(documents.Key(second, SalesState::kInvoicingPermission).Lahete, 701);

    List permission(*this, SalesState::kInvoicingPermission);
    StageSelection again{first};
    // With the preview argument at 0 the run asks before it prints, so the answer has to be
    // waiting before the call.
    presenter.Answer(kResultYes);
    ASSERT_EQ(permission.runs.PrintSelected(again, 1, 0), 0);
    EXPECT_EQ(documents.Key(first, SalesState::kInvoicingPermission).Lahete, note);
    // Two numbers were drawn from 700, which leaves 702 as the next. A reprint that drew a number
    // of its own would leave 703 here.
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(1), 702);
    ASSERT_EQ(permission.printer.printed.size(), 1u);
    EXPECT_EQ(permission.printer.printed[0].second, 1);
}

// The sources end in the processed stage, while the combined invoice is a new document in
// receivables. Both sides are checked, because a source left in invoicing could be invoiced a
// second time.
TEST_F(StageRunsTest, CombiningOneCustomersInvoicesMakesOneInvoiceAndClosesTheSources) {
    const std::int32_t a = SaveDocument(SalesState::kInvoicing);
    const std::int32_t b = SaveDocument(SalesState::kInvoicing);
    const std::int32_t c = SaveDocument(SalesState::kInvoicing);
    List invoicing(*this, SalesState::kInvoicing);
    StageSelection selection{a, b, c};
    presenter.Answer(kResultYes);
    ASSERT_EQ(invoicing.runs.CombineInvoices(selection), 0) << invoicing.runs.Failure().toStdString();
    for (const std::int32_t list : {a, b, c}) {
        EXPECT_FALSE(InStage(list, SalesState::kInvoicing));
        EXPECT_TRUE(InStage(list, SalesState::kProcessed));
    }
    ASSERT_EQ(invoicing.printer.printed.size(), 1u);
    // The combined document gets its list number inside the run, and the selection holds just the
    // sources, so the test learns the number from what was printed.
    const std::int32_t combined = invoicing.printer.printed[0].first;
    EXPECT_EQ(invoicing.printer.printed[0].second, 2);
    ASSERT_TRUE(InStage(combined, SalesState::kReceivables));
    std::unique_ptr<BC1Myyntila> invoice = documents.Load(combined, SalesState::kReceivables);
    ASSERT_TRUE(invoice);
    // SaveDocument puts one product row on each document, so three sources give exactly three
    // rows, with no heading or separator rows between them.
    EXPECT_EQ(invoice->Rows.size(), 3u);
}

// The customers are compared before anything is written or drawn. No answer is queued, as the
// refusal comes as a message and not as a question.
TEST_F(StageRunsTest, CombiningTwoCustomersIsRefusedWithNothingChanged) {
    const std::int32_t a = SaveDocument(SalesState::kInvoicing);
    const std::int32_t b = SaveDocument(SalesState::kInvoicing, kOtherCustomer);
    List invoicing(*this, SalesState::kInvoicing);
    StageSelection selection{a, b};
    EXPECT_NE(invoicing.runs.CombineInvoices(selection), 0);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Laskut eivät ole samalle asiakkaalle !!!"));
    EXPECT_TRUE(InStage(a, SalesState::kInvoicing));
    EXPECT_TRUE(InStage(b, SalesState::kInvoicing));
    EXPECT_EQ(selection.size(), 2u);
    EXPECT_TRUE(invoicing.printer.printed.empty());
    // Series 2 still stands at its starting value, so the refused run used up no invoice number
    // and leaves no gap in the series.
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(2), 5000);
}

TEST_F(StageRunsTest, PeriodicCustomersDocumentsGoToPeriodicInvoicingAndItsTotal) {
    // SaveDocument writes these flags over the whole Toiminta field, so the euro bit has to be
    // given together with the periodic mode. Without it the sum would count as markkas.
    const std::int16_t monthly = SalesKeyFlags::PeriodicModeBit(1) | SalesKeyFlags::kSumInEuros;
    const std::int32_t a = SaveDocument(SalesState::kInvoicingPermission, kCustomer, monthly);
    const std::int32_t b = SaveDocument(SalesState::kInvoicingPermission, kCustomer, monthly);
    // The sums are read before the move, because afterwards the key rows are no longer found in
    // this stage.
    const double sumA = documents.Key(a, SalesState::kInvoicingPermission).Laskusumma;
    const double sumB = documents.Key(b, SalesState::kInvoicingPermission).Laskusumma;
    List permission(*this, SalesState::kInvoicingPermission);
    StageSelection selection{a, b};
    ASSERT_EQ(permission.runs.MoveToInvoicing(selection), 0) << permission.runs.Failure().toStdString();
    EXPECT_TRUE(InStage(a, SalesState::kPeriodic));
    EXPECT_TRUE(InStage(b, SalesState::kPeriodic));
    TDB1AMyynkeyt totals(db(), true, QString::fromLatin1(kPeriodicTotalsTable));
    // The totals table keeps one row for the customer, found by the customer's id in Index and not
    // by a list number.
    ASSERT_TRUE(totals.LocateInt(QStringLiteral("Index"), kCustomer));
    SalesKeyRecord total;
    ASSERT_EQ(totals.ReadKeyRecord(&total, 0), 0);
    // In a totals row Laskulaji holds the number of documents added up, here two, and not a kind
    // of invoice.
    EXPECT_EQ(total.Laskulaji, 2);
    EXPECT_NEAR(total.Laskusumma, sumA + sumB, 0.005);
}

// A print that fails after its document was saved with a delivery-note
// number says that the document was saved; a reprint that fails moved
// nothing and says so.
TEST_F(StageRunsTest, AFailedPrintSaysWhetherTheDocumentWasSaved) {
    const std::int32_t first = SaveDocument(SalesState::kDeliveryPermission);
    const std::int32_t second = SaveDocument(SalesState::kDeliveryPermission);
    {
        List delivery(*this, SalesState::kDeliveryPermission);
        // The printer throws for this list number, which stands for a device that fails after the
        // save has already been made.
        delivery.printer.failOnList = first;
        StageSelection selection{first, second};
        presenter.Answer(kResultYes);
        EXPECT_NE(delivery.runs.PrintSelected(selection, 1, 0), 0);
        // The first document has been saved and moved, so it leaves the selection even though its
        // print failed. The second was not reached and stays selected for another try.
        EXPECT_EQ(selection, StageSelection{second});
        EXPECT_EQ(delivery.runs.Failure(),
                  QStringLiteral("Myyntilista %1 tallennettiin, mutta tulostus ei onnistunut: tulostin ei vastaa\n"
                                 "Valituiksi jäi 1 riviä.")
                      .arg(first));
        EXPECT_EQ(presenter.last().text, delivery.runs.Failure());
    }
    // The failed print does not roll back the save: the document stays in its new stage with
    // number 700, and a reprint from there needs no new number.
    ASSERT_TRUE(InStage(first, SalesState::kInvoicingPermission));
    EXPECT_EQ(documents.Key(first, SalesState::kInvoicingPermission).Lahete, 700);
    EXPECT_TRUE(InStage(second, SalesState::kDeliveryPermission));

    List permission(*this, SalesState::kInvoicingPermission);
    permission.printer.failOnList = first;
    StageSelection again{first};
    presenter.Answer(kResultYes);
    EXPECT_NE(permission.runs.PrintSelected(again, 1, 0), 0);
    // A reprint moves nothing, so after the failure the document is still selected, unlike in the
    // delivery run above.
    EXPECT_EQ(again, StageSelection{first});
    EXPECT_EQ(permission.runs.Failure(),
              QStringLiteral("Myyntilista %1 jäi käsittelemättä: tulostus ei onnistunut: tulostin ei vastaa\n"
                             "Valituiksi jäi 1 riviä.")
                  .arg(first));
    EXPECT_EQ(documents.Key(first, SalesState::kInvoicingPermission).Lahete, 700);
}

// The run handles the selection in order and stops at the first document it cannot move. What was
// moved before that stays moved.
TEST_F(StageRunsTest, AFailureMidRunLeavesTheRowsBeforeMovedTheRestAsTheyWereAndNamesIt) {
    const std::int32_t a = SaveDocument(SalesState::kInvoicingPermission, kCustomer, SalesKeyFlags::kSumInEuros);
    // A sales-account customer's document does not go to invoicing.
    const std::int32_t b = SaveDocument(SalesState::kInvoicingPermission, kCustomer,
                                        SalesKeyFlags::PeriodicModeBit(3) | SalesKeyFlags::kSumInEuros);
    // This document has the same flags as the first and could move by itself. It stays behind
    // because it comes after the one that fails.
    const std::int32_t c = SaveDocument(SalesState::kInvoicingPermission, kCustomer, SalesKeyFlags::kSumInEuros);
    List permission(*this, SalesState::kInvoicingPermission);
    StageSelection selection{a, b, c};
    EXPECT_NE(permission.runs.MoveToInvoicing(selection), 0);
    EXPECT_TRUE(InStage(a, SalesState::kInvoicing));
    EXPECT_TRUE(InStage(b, SalesState::kInvoicingPermission));
    EXPECT_TRUE(InStage(c, SalesState::kInvoicingPermission));
    // The extra parentheses are needed: the preprocessor would take the comma inside the braces as
    // a separator between macro arguments.
    EXPECT_EQ(selection, (StageSelection{b, c}));
    EXPECT_TRUE(permission.runs.Failure().contains(QString::number(b)));
    EXPECT_EQ(presenter.last().text, permission.runs.Failure());
    // The moved document's header is in invoicing and its rows are logged delivered.
    COB1Myyntila header;
    ASSERT_EQ(ReadSalesHeader(a, &header, db()), 0);
    EXPECT_EQ(header.Tila, SalesState::kInvoicing);
}

TEST_F(StageRunsTest, AnInterestInvoicePrintsOnlyAsAnInvoice) {
    const std::int32_t a = SaveDocument(SalesState::kInvoicing);
    SalesKeyRecord key = documents.Key(a, SalesState::kInvoicing);
    // The document is saved as an ordinary one and its key row is then rewritten with Laskulaji 3,
    // the value that makes the run treat it as an interest invoice.
    key.Laskulaji = 3;
    ASSERT_EQ(WriteSalesKey(SalesState::kInvoicing, a, &key, db()), 0);
    List invoicing(*this, SalesState::kInvoicing);
    StageSelection selection{a};
    // The answer is yes, so the empty printer below comes from the refusal and not from a question
    // that was declined.
    presenter.Answer(kResultYes);
    EXPECT_NE(invoicing.runs.PrintSelected(selection, 4, 0), 0);
    EXPECT_TRUE(invoicing.printer.printed.empty());
    EXPECT_EQ(selection.size(), 1u);
}

TEST_F(StageRunsTest, InterestClaimsBecomeRowsOfTheCustomersDocumentAndLeaveTheClaims) {
    const std::int32_t list = SaveDocument(SalesState::kInvoicing);
    const std::int32_t other = SaveDocument(SalesState::kInvoicing, kOtherCustomer);
    {
        // The claims are written straight into their table, and this cursor is closed before the
        // run reads and empties it.
        TDB1AMyynkeyt claims(db(), true, QString::fromLatin1(kInterestClaimsTable));
        for (const auto& [customer, invoice] : {std::pair{kCustomer, 5001}, std::pair{kCustomer, 5002}}) {
            SalesKeyRecord claim;
            claim.Index = invoice;
            claim.LaskuasID = customer;
            claim.Lasku = invoice;
            claim.Tilapaiva = 45000;
            claim.MyyjaID = 45030 + 693594;
            claim.Laskusumma = 1.25;
            ASSERT_EQ(claims.WriteKeyRecord(&claim, 0), 0);
        }
    }
    List invoicing(*this, SalesState::kInvoicing);
    presenter.Answer(kResultYes);
    ASSERT_EQ(invoicing.runs.AddInterestToOrders(), 0) << invoicing.runs.Failure().toStdString();
    ASSERT_GE(presenter.count(), 1);
    // Two claims of 1.25 make the 2.50 in the question. The first text is looked at, since the run
    // may show more after it.
    EXPECT_TRUE(presenter.texts().front().startsWith(QStringLiteral("Lisätään korkosumma 2.50 FIM\nMyyntilista : ")))
        << presenter.texts().front().toStdString();
    std::unique_ptr<BC1Myyntila> order = documents.Load(list, SalesState::kInvoicing);
    ASSERT_TRUE(order);
    // One row was there from the save and each of the two claims adds one, in the order of the
    // claims: row 1 names invoice 5001 and row 2 carries the interest of 5002 as its price.
    ASSERT_EQ(order->Rows.size(), 3u);
    EXPECT_EQ(order->Rows[1]->Tuotenumero, QStringLiteral("LASKU 5001 KORKOAIKA"));
    EXPECT_DOUBLE_EQ(order->Rows[2]->Hinta, 1.25);
    std::unique_ptr<BC1Myyntila> untouched = documents.Load(other, SalesState::kInvoicing);
    ASSERT_TRUE(untouched);
    // This customer has no claims, so the document keeps its single row although it stands in the
    // same stage.
    EXPECT_EQ(untouched->Rows.size(), 1u);
    TDB1AMyynkeyt claims(db(), true, QString::fromLatin1(kInterestClaimsTable));
    // A cursor at its end straight after First() means an empty table: claims turned into rows
    // must not be charged again by the next run.
    claims.VEKTable->First();
    EXPECT_TRUE(claims.VEKTable->Eof());
}

TEST_F(StageRunsTest, CombiningMoreThanAThousandInvoicesMakesOneInvoiceInOneGo) {
    // More than the thousand list numbers a fixed table would hold.
    constexpr int kDocuments = 1001;
    {
        // A small run first makes every table a combined invoice writes, so the
        // long run below changes no layout: on a shared server a layout change
        // holds the layout lock of every copy until its transaction ends.
        StageSelection two{SaveDocument(SalesState::kInvoicing), SaveDocument(SalesState::kInvoicing)};
        List warm(*this, SalesState::kInvoicing);
        presenter.Answer(kResultYes);
        ASSERT_EQ(warm.runs.CombineInvoices(two), 0) << warm.runs.Failure().toStdString();
    }
    const std::int32_t first = SaveDocument(SalesState::kInvoicing);
    StageSelection selection{first};
    {
        // The copies of the first document are written in one transaction:
        // a save of its own each would sync the disk a thousand times.
        TDB1AMyyntila headers(db(), true);
        TDB1AMyynrivi rows(db(), true);
        std::unique_ptr<TDB1AMyynkeyt> keys = OpenSalesStageTable(SalesState::kInvoicing, db());
        // Each cursor is placed on the first document's row, because AppendCopy copies the current
        // row and returns to it. The loop can then copy the same row again and again.
        ASSERT_TRUE(headers.LocateInt(QStringLiteral("Myyntilista"), first));
        ASSERT_TRUE(rows.LocateInt(QStringLiteral("Lista"), first));
        ASSERT_TRUE(keys->LocateInt(QStringLiteral("Lista"), first));
        store::TransactionScope scope(database().Connection());
        for (std::int32_t copy = 1; copy < kDocuments; ++copy) {
            // The copies get list numbers from 1000001 to 1001000, above the 999999 at which the
            // fixture's number series end.
            const std::int32_t list = 1'000'000 + copy;
            AppendCopy(*headers.VEKTable, {{QStringLiteral("Myyntilista"), list}});
            // The row's own id changes along with its list, or all copies would share the id of
            // the first row. One row for each document lets the list number serve for both.
            AppendCopy(*rows.VEKTable, {{QStringLiteral("Lista"), list}, {QStringLiteral("MyynriviID"), list}});
            AppendCopy(*keys->VEKTable, {{QStringLiteral("Lista"), list}});
            selection.push_back(list);
        }
        scope.Commit();
    }
    // The run empties the selection, so a copy is kept for the checks after it.
    const StageSelection sources = selection;
    List invoicing(*this, SalesState::kInvoicing);
    presenter.Answer(kResultYes);
    ASSERT_EQ(invoicing.runs.CombineInvoices(selection), 0) << invoicing.runs.Failure().toStdString();
    EXPECT_TRUE(selection.empty());
    // The small run's two sources had left invoicing earlier, so the stage must now be empty.
    // Processed holds 1001 + 2 = 1003 key rows.
    EXPECT_TRUE(StoredRows(*OpenSalesStageTable(SalesState::kInvoicing, db())->VEKTable).empty());
    EXPECT_EQ(StoredRows(*OpenSalesStageTable(SalesState::kProcessed, db())->VEKTable).size(),
              static_cast<std::size_t>(kDocuments + 2));
    EXPECT_TRUE(InStage(sources.front(), SalesState::kProcessed));
    // The last source is the 1001st, the one that a limit of a thousand would have dropped.
    EXPECT_TRUE(InStage(sources.back(), SalesState::kProcessed));
    ASSERT_EQ(invoicing.printer.printed.size(), 1u);
    std::unique_ptr<BC1Myyntila> invoice = documents.Load(invoicing.printer.printed[0].first, SalesState::kReceivables);
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->Rows.size(), static_cast<std::size_t>(kDocuments));
}

TEST_F(StageRunsTest, TheInterestTotalsAreRebuiltFromTheClaimsWithTheCustomersNumber) {
    // Customer 500 is in the register as number 4242; 501 is gone from it.
    DO3Asiakas customer;
    customer.RecordId = kCustomer;
    customer.ASIAKASNO = 4242;
    customer.AAKKOSID = QStringLiteral("ASIAKAS");
    TDB3Asiakas customers(&database(), true);
    ASSERT_EQ(customers.AppendObject(&customer), 0);
    DO3Sidosdet details;
    details.RecordId = kCustomer;
    TDB3Sidosdet detailRows(&database(), true);
    ASSERT_EQ(detailRows.AppendObject(&details), 0);

    TDB1AMyynkeyt claims(db(), true, QString::fromLatin1(kInterestClaimsTable));
    // Customer 500 has claims of 10.0 and 5.5, giving 15.5 from two, with the claim of 501 written
    // between them. The sums therefore cannot rely on one customer's claims being written next to
    // each other.
    const struct {
        std::int32_t customer;
        std::int32_t invoice;
        double interest;
    } written[] = {{kCustomer, 5001, 10.0}, {kOtherCustomer, 5002, 2.0}, {kCustomer, 5003, 5.5}};
    for (const auto& w : written) {
        SalesKeyRecord claim;
        claim.Index = w.customer;
        claim.LaskuasID = w.customer;
        claim.Lasku = w.invoice;
        claim.Lista = w.invoice;
        claim.Tilapaiva = 45000;
        SetKeyLaskunimi(claim, QStringLiteral("Asiakas %1").arg(w.customer));
        claim.Laskusumma = w.interest;
        ASSERT_EQ(claims.WriteKeyRecord(&claim, 0), 0);
    }
    TDB1AMyynkeyt totals(db(), true, QString::fromLatin1(kInterestTotalsTable));
    // A total left from claims that are gone since.
    SalesKeyRecord stale;
    stale.Index = 777;
    stale.LaskuasID = 777;
    stale.Laskusumma = 99;
    ASSERT_EQ(totals.WriteKeyRecord(&stale, 0), 0);

    ASSERT_EQ(RebuildInterestTotals(db()), 0);
    const struct {
        std::int32_t customer;
        // A customer gone from the register still gets a total, with 0 as the number. The name
        // comes from the claims, as the register row of 500 holds no such text.
        std::int32_t number;
        double sum;
        std::int16_t count;
    } expected[] = {{kCustomer, 4242, 15.5, 2}, {kOtherCustomer, 0, 2.0, 1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.customer);
        ASSERT_TRUE(totals.LocateInt(QStringLiteral("LaskuasID"), e.customer));
        SalesKeyRecord total;
        ASSERT_EQ(totals.ReadKeyRecord(&total, 0), 0);
        EXPECT_EQ(total.Index, e.customer);
        EXPECT_EQ(total.Laskuasnum, e.number);
        EXPECT_EQ(KeyLaskunimi(total), QStringLiteral("Asiakas %1").arg(e.customer));
        EXPECT_DOUBLE_EQ(total.Laskusumma, e.sum);
        EXPECT_EQ(total.Laskulaji, e.count);
    }
    EXPECT_FALSE(totals.LocateInt(QStringLiteral("LaskuasID"), 777));
    // Exactly two rows, so the leftover total is gone and no customer has a second one.
    EXPECT_EQ(StoredRows(*totals.VEKTable).size(), 2u);

    // Rebuilt again, nothing is counted twice.
    ASSERT_EQ(RebuildInterestTotals(db()), 0);
    ASSERT_TRUE(totals.LocateInt(QStringLiteral("LaskuasID"), kCustomer));
    SalesKeyRecord again;
    ASSERT_EQ(totals.ReadKeyRecord(&again, 0), 0);
    // A rebuild that added to the old total would give 31.0 here.
    EXPECT_DOUBLE_EQ(again.Laskusumma, 15.5);
}

} // namespace
} // namespace orvel::test
