/*
 * Follows interest claims from their table to a stored interest invoice. Claims are written the
 * way payment posting leaves them, summed per customer into a totals table, and read back for one
 * customer to become invoice rows. The order source is given the same claim list, and the save
 * through it is what takes those claims out of the table. The second test looks at the same data
 * through the interest window and the claims window it opens.
 */
#include "core/date_helpers.h"
#include "data/reports/report_criteria.h"
#include "platform/ui/grid_model.h"
#include "sales/interest/interest_claims.h"
#include "sales_windows/order_window/store_order_source.h"
#include "sales_windows/stage_windows/interest_windows.h"
#include "tests/sales_windows/stage_runs_fixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::test {
namespace {

// Adds the customer's party record and its details to the base fixture's store; the customer
// number 4242 set here is the one the totals row must carry.
class InterestInvoicingTest : public StageRunsTest {
protected:
    InterestInvoicingTest() {
        DO3Asiakas customer;
        customer.RecordId = kCustomer;
        customer.ASIAKASNO = 4242;
        customer.AAKKOSID = QStringLiteral("ASIAKAS");
        TDB3Asiakas customers(&database(), true);
        EXPECT_EQ(customers.AppendObject(&customer), 0);
        DO3Sidosdet details;
        details.RecordId = kCustomer;
        TDB3Sidosdet detailRows(&database(), true);
        EXPECT_EQ(detailRows.AppendObject(&details), 0);
    }

    static int Day(int year, int month, int day) { return DateToDayNumber(QDate(year, month, day)); }

    // A claim as the payment posting writes it: net date 1 March, paid 20 March.
    void AddClaim(std::int32_t customer, std::int32_t number, std::int32_t invoice, double interest) {
        SalesKeyRecord claim;
        claim.Index = customer;
        claim.LaskuasID = customer;
        claim.ToimasID = customer;
        claim.Lista = number;
        claim.Lasku = invoice;
        claim.Tilapaiva = Day(2025, 3, 2);
        // The last interest day is stored shifted by kInterestDayOffset, and LastInterestDay must
        // take the shift off again to give 20 March.
        claim.MyyjaID = Day(2025, 3, 20) + kInterestDayOffset;
        // The percentage is held in tenths: 130 is read back by ClaimInterestPercent as 13.0.
        claim.Toiminta = 130;
        SetKeyLaskunimi(claim, QStringLiteral("Asiakas %1").arg(customer));
        claim.Laskusumma = interest;
        TDB1AMyynkeyt claims(db(), true, QString::fromLatin1(kInterestClaimsTable));
        ASSERT_EQ(claims.WriteKeyRecord(&claim, 0), 0);
    }

    // Sorted, so that the comparisons don't depend on the order in which the table returns its
    // rows.
    std::vector<std::int32_t> ClaimNumbers() {
        std::vector<std::int32_t> numbers;
        TDB1AMyynkeyt claims(db(), true, QString::fromLatin1(kInterestClaimsTable));
        SalesKeyRecord claim;
        for (claims.VEKTable->First(); !claims.VEKTable->Eof(); claims.VEKTable->Next()) {
            if (claims.ReadKeyRecord(&claim, 0) == 0)
                numbers.push_back(claim.Lista);
        }
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};

TEST_F(InterestInvoicingTest, TwoClaimsBecomeAnInterestInvoiceOfTwoRowsAndLeaveOnlyWithItsSave) {
    // Claim 2 is written before claim 1 on purpose: the read below must still give claim 1 first.
    AddClaim(kCustomer, 2, 5002, 5.50);
    AddClaim(kCustomer, 1, 5001, 10.00);
    AddClaim(kOtherCustomer, 3, 5003, 2.00);
    // The totals are a table of their own, so they have to be rebuilt after the claims are added
    // and before they are read.
    ASSERT_EQ(RebuildInterestTotals(db()), 0);
    {
        TDB1AMyynkeyt totals(db(), true, QString::fromLatin1(kInterestTotalsTable));
        ASSERT_TRUE(totals.LocateInt(QStringLiteral("LaskuasID"), kCustomer));
        SalesKeyRecord total;
        ASSERT_EQ(totals.ReadKeyRecord(&total, 0), 0);
        // 5.50 + 10.00 from the customer's two claims; the other customer's 2.00 must not be in
        // it. In a totals row Laskulaji holds the number of claims, here 2.
        EXPECT_DOUBLE_EQ(total.Laskusumma, 15.50);
        EXPECT_EQ(total.Laskulaji, 2);
        EXPECT_EQ(total.Laskuasnum, 4242);
    }

    const std::vector<SalesKeyRecord> claims = ReadInterestClaims(db(), kCustomer);
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].Lista, 1);
    EXPECT_DOUBLE_EQ(ClaimInterestPercent(claims[0]), 13.0);
    EXPECT_EQ(LastInterestDay(claims[0]), Day(2025, 3, 20));
    std::unique_ptr<BC1Myyntila> invoice = documents.NewOrder();
    invoice->InvoicingCustomer->RecordId = kCustomer;
    invoice->DeliveryCustomer->RecordId = kCustomer;
    invoice->Laskunimi = QStringLiteral("Asiakas 500");
    invoice->InterestInvoice = 1;
    invoice->Alvpros = 0;
    // Works on the list read above, not on the table, so what is posted later cannot slip onto the
    // invoice.
    AppendInterestRows(*invoice, claims, 1.0);
    // A claim posted while the invoice is open is not on it and stays.
    AddClaim(kCustomer, 4, 5004, 1.25);
    std::unique_ptr<StoreOrderSource> source = MakeInterestInvoiceSource(db(), kCustomer, claims);
    // Building the source removes nothing yet; an invoice abandoned at this point would leave all
    // four claims in place.
    EXPECT_EQ(ClaimNumbers(), (std::vector<std::int32_t>{1, 2, 3, 4}));

    FixedStageServices services;
    OrderSaveProcedure procedure(*source, services);
    procedure.NoPrint = true;
    procedure.PrintKind = 2;
    ASSERT_EQ(procedure.SaveOrder(*invoice, 0, SalesState::kReceivables), 0);

    // The save removes exactly the claims the source was given, 1 and 2. Claim 3 belongs to
    // another customer, and claim 4 has the right customer but came after the list was read, so
    // removing by customer would wrongly lose it.
    EXPECT_EQ(ClaimNumbers(), (std::vector<std::int32_t>{3, 4}));
    std::unique_ptr<BC1Myyntila> stored = documents.Load(invoice->Key.Lista, SalesState::kReceivables);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Key.Laskulaji, 3);
    ASSERT_EQ(stored->Rows.size(), 2u);
    // The row's name is the interest period, from the claim's Tilapaiva, 2 March, the day after
    // the net date, to the payment day, 20 March.
    const QString period = FormatShortDate(Day(2025, 3, 2)) + QStringLiteral(" - ") + FormatShortDate(Day(2025, 3, 20));
    const struct {
        const char* number;
        double price;
    } rows[] = {{"LASKU 5001 KORKOAIKA", 10.00}, {"LASKU 5002 KORKOAIKA", 5.50}};
    // One row for each claim in claim order, with quantity 1 and the interest as its price, so the
    // rows add up to the 15.50 of the totals.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(stored->Rows[i]->Tuotenumero, QString::fromUtf8(rows[i].number));
        EXPECT_EQ(stored->Rows[i]->Tuotenimi, period);
        EXPECT_DOUBLE_EQ(stored->Rows[i]->Maara, 1.0);
        EXPECT_DOUBLE_EQ(stored->Rows[i]->Hinta, rows[i].price);
    }
}

TEST_F(InterestInvoicingTest, TheInterestWindowTotalsPerCustomerAndShowsTheClaims) {
    AddClaim(kCustomer, 1, 5001, 10.00);
    AddClaim(kCustomer, 2, 5002, 5.50);
    AddClaim(kOtherCustomer, 3, 5003, 2.00);
    TLPxKorkrivi window(nullptr, db());
    window.resize(520, 360);
    window.show();
    // No totals have been built in this test; the refresh command has to produce them from the
    // claims before there is anything to count.
    window.MenuTPaivitaClick();
    QCoreApplication::processEvents();
    // Three claims of two customers give two rows, one per customer.
    EXPECT_EQ(window.DtsrcForm->rowCount(), 2);
    EXPECT_FALSE(window.MenuValitse->menuAction()->isVisible());
    window.MenuNKorksaatClick();
    QCoreApplication::processEvents();
    ASSERT_NE(window.Claims, nullptr);
    EXPECT_EQ(window.Claims->windowTitle(), QStringLiteral("Korkorivit"));
    EXPECT_GE(window.Claims->DtsrcForm->rowCount(), 1);
    // Pictures of both windows are saved only when ORVEL_SHOW_DIR names a directory; an ordinary
    // run skips this, and no check depends on it.
    const QString dir = qEnvironmentVariable("ORVEL_SHOW_DIR");
    if (!dir.isEmpty()) {
        window.Claims->resize(640, 300);
        // Lets the resize take effect before the windows are grabbed.
        QCoreApplication::processEvents();
        window.grab().save(QDir(dir).filePath(QStringLiteral("korkrivi.png")));
        window.Claims->grab().save(QDir(dir).filePath(QStringLiteral("korksaat.png")));
    }
}

} // namespace
} // namespace orvel::test
