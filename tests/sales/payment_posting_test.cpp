/*
 * Checks an invoice payment from lookup to booking: the invoice is found by reference, order
 * number or number, the payment is entered by hand or from a file, stored as an unposted row and
 * then posted to received payments, receivables, balance and interest claims. Tests within one
 * process mostly compare stored state before and after a run. Tests of simultaneous use start
 * second copies that run the PaymentPostingCopies tests as scripts and exchange short messages
 * with the parent. Those messages fix which step of one process comes before which step of
 * another.
 */
#include "sales/payments/payment_posting.h"
#include "sales/payments/unposted_payment_store.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "data/frames/older_layout.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "platform/store/cursor.h"
#include "sales/payments/payment_entry.h"
#include "sales/payments/payment_file_import.h"
#include "sales/payments/payment_invoice_reader.h"
#include "tests/sales/payment_posting_fixture.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

#include <QDate>

#include <map>
#include <set>

namespace orvel::test {
namespace {

// The booking year becomes a prefix in front of six digits for the series number. For 2024 the
// prefix is 124, so number 15 gives 124 * 1000000 + 15 = 124000015. For 2000 it is 100.
TEST(PaymentVoucher, CarriesTheBookingYearAsAPrefix) {
    EXPECT_EQ(ReceivedPaymentVoucher(15, DateToDayNumber(QDate(2024, 12, 31))), 124000015);
    // The largest six-digit number under the prefix for 1999, which is 1099 and not 99. The result
    // 1099999999 still fits a signed 32-bit integer, whose limit is 2147483647.
    EXPECT_EQ(ReceivedPaymentVoucher(999999, DateToDayNumber(QDate(1999, 1, 1))), 1099999999);
    EXPECT_EQ(ReceivedPaymentVoucher(1, DateToDayNumber(QDate(2000, 6, 1))), 100000001);
}

// Takes the three lookups in turn and checks for each what a hit fills in, what a miss returns,
// and whether a miss puts a message on the presenter.
TEST_F(PaymentPostingTest, FindsTheInvoiceByItsReferenceOrNumber) {
    const std::int32_t number = Invoice(2);
    const SalesKeyRecord key = Receivable(number, SalesState::kReceivables);
    const QString stored = KeyPankkiviite(key);
    // Fixes the stored width first. The four-digit invoice number gives a reference padded to
    // seven characters, so the loop below really has leading zeros to remove.
    ASSERT_EQ(stored.size(), 7);
    QString typed = stored;
    while (typed.startsWith(QLatin1Char('0')))
        typed.remove(0, 1);
    PaymentInvoice invoice;
    ASSERT_EQ(FindInvoiceByReference(typed, 0, true, invoice, db()), 0);
    EXPECT_EQ(invoice.invoiceNumber, number);
    // The typed text had lost its zeros, yet the invoice carries the reference in its stored form
    // and not as it was typed.
    EXPECT_EQ(invoice.reference, stored);
    // The key holds the sum as a floating-point amount in euros and the invoice holds it in whole
    // cents, hence the conversion before comparing.
    EXPECT_EQ(invoice.invoiceSum, ToCents(key.Laskusumma));
    EXPECT_EQ(invoice.netDate, NetDate());
    EXPECT_EQ(invoice.penaltyPercent, 10);
    EXPECT_EQ(presenter.count(), 0);

    // A miss returns 1. With the third argument true it also shows a message; the same call with
    // false below returns the same 1 silently.
    EXPECT_EQ(FindInvoiceByReference(QStringLiteral("9999"), 0, true, invoice, db()), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Pankkiviitettä ei löydy !!!\n"));
    // Cleared so that the zero count after the silent call is not hidden by the message of the
    // call before.
    presenter.clear();
    EXPECT_EQ(FindInvoiceByReference(QStringLiteral("9999"), 0, false, invoice, db()), 1);
    EXPECT_EQ(presenter.count(), 0); // the file readers report it themselves
    PaymentInvoice byOrder;
    // The order number comes from Invoice, which builds it as VK- and the invoice number. The
    // blanks around it here show that the lookup trims its input.
    EXPECT_EQ(FindInvoiceByOrderNumber(QStringLiteral(" VK-%1 ").arg(number), byOrder, db()), 0);
    EXPECT_EQ(byOrder.invoiceNumber, number);
    // An order number that matches nothing and one made of blanks both return 1. This lookup shows
    // no message in either case, as the count below confirms.
    EXPECT_EQ(FindInvoiceByOrderNumber(QStringLiteral("VK-1"), byOrder, db()), 1);
    EXPECT_EQ(FindInvoiceByOrderNumber(QStringLiteral("  "), byOrder, db()), 1);
    EXPECT_EQ(presenter.count(), 0);
    // Fifty above the one invoice stored, so it cannot exist. Unlike the order number lookup, this
    // one tells the user of the miss.
    EXPECT_EQ(FindInvoiceByNumber(number + 50, invoice, db()), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Laskua ei löydy !!!"));
}

// References come in two lengths, and a lookup has to match on the digits after the leading zeros,
// whatever padding or spacing surrounds them. Both lengths are stored at once so that one could be
// mistaken for the other.
TEST_F(PaymentPostingTest, FindsShortAndLongReferencesByTheirSignificantDigits) {
    // Invoice 1 gets the twelve-digit reference 100000000010, while 7123 gets a seven-character
    // one with leading zeros. The assertions below pin both forms, because the typed variants are
    // built from them.
    const std::int32_t small = Invoice(1, 1);
    const std::int32_t usual = Invoice(1, 7123);
    const QString longForm = KeyPankkiviite(Receivable(small, SalesState::kReceivables));
    const QString shortForm = KeyPankkiviite(Receivable(usual, SalesState::kReceivables));
    ASSERT_EQ(longForm, QStringLiteral("100000000010"));
    ASSERT_EQ(shortForm.size(), 7);
    // The text as someone might type it or a file might carry it, with the number of the invoice
    // it has to find.
    struct Case {
        QString typed;
        std::int32_t invoice;
    };
    const Case cases[] = {
        {longForm, small},
        {QStringLiteral("00000000100000000010"), small}, // as a bank file pads it
        {QStringLiteral(" 0100000000010 "), small},
        {shortForm, usual},
        {QStringLiteral("0000000000000") + shortForm, usual},
        {QString::number(shortForm.toLongLong()), usual}, // typed without its leading zeros
        {QStringLiteral("10 00000 00010"), small},        // typed as the invoice prints it
        {shortForm.left(2) + QLatin1Char(' ') + shortForm.mid(2), usual},
    };
    for (const Case& c : cases) {
        PaymentInvoice invoice;
        // The typed text is added to the message, since the cases share these lines and a failure
        // would not otherwise tell which one it was.
        ASSERT_EQ(FindInvoiceByReference(c.typed, 0, true, invoice, db()), 0) << c.typed.toStdString();
        EXPECT_EQ(invoice.invoiceNumber, c.invoice) << c.typed.toStdString();
        EXPECT_EQ(invoice.reference, c.invoice == small ? longForm : shortForm);
    }
    EXPECT_EQ(presenter.count(), 0);
    PaymentInvoice invoice;
    // None of these may match. The first has no significant digit, the second is the long
    // reference without its last digit, and the third comes down to 10, which is just the end of
    // the long reference. A lookup by part of the digits would accept the last two.
    for (const QString& typed : {QStringLiteral("0000000"), QStringLiteral("10000000001"), QStringLiteral("0000010")}) {
        EXPECT_EQ(FindInvoiceByReference(typed, 0, false, invoice, db()), 1) << typed.toStdString();
    }
}

// Compares one PaymentInvoiceReader that fetches for a whole list of references with readers that
// look up one reference each. The bulk read is only a faster way to the same answers, so results,
// fields and the unposted flag have to agree.
TEST_F(PaymentPostingTest, ReadingAheadFindsWhatTheReadsRowByRowFind) {
    const std::int32_t small = Invoice(1, 1);
    const std::int32_t usual = Invoice(2, 7123);
    const std::int32_t entered = Invoice(1, 7124);
    // Leaves an unposted payment on this invoice, so that the comparison of HasUnposted below
    // meets a true value as well as false ones.
    Enter(entered);
    // A second receivable under the reference of another: the reads row by
    // row take the first of the two in the table's order.
    const std::int32_t shared = Invoice(3, 7125);
    // A copy of the stored key keeps its reference. Index and Lasku are changed, so the two rows
    // are distinct and the fields show which of them a lookup chose.
    SalesKeyRecord twin = Receivable(usual, SalesState::kReceivables);
    twin.Index += 1000;
    twin.Lasku = 7900;
    {
        TDB1AMyynsaat receivables(db(), true);
        ASSERT_EQ(receivables.WriteKeyRecord(&twin, 0), 0);
    }
    const QString longForm = KeyPankkiviite(Receivable(small, SalesState::kReceivables));
    const QString sharedForm = KeyPankkiviite(Receivable(shared, SalesState::kReceivables));
    const QString enteredForm = KeyPankkiviite(Receivable(entered, SalesState::kReceivables));
    // The first seven texts find an invoice: three spellings of the long reference, the shared
    // one, two spellings of another short one, and the invoice with a payment entered. The last
    // four find nothing, and the bulk read has to miss them in the same way.
    const QStringList typed = {longForm,
                               QStringLiteral("00000000100000000010"),
                               QStringLiteral(" 0100000000010 "),
                               KeyPankkiviite(twin),
                               QStringLiteral("0000000000000") + sharedForm,
                               QString::number(sharedForm.toLongLong()),
                               enteredForm,
                               QStringLiteral("4444"),
                               QStringLiteral("RF18 539007547034"),
                               QStringLiteral("0000000"),
                               QStringLiteral("  ")};
    // Joins the fields into one text, so a mismatch prints both invoices in full. A field that is
    // not listed here is not compared.
    const auto fields = [](const PaymentInvoice& i) {
        return QStringList{QString::number(i.invoiceNumber),
                           QString::number(i.list),
                           QString::number(i.customerId),
                           i.customerName,
                           i.reference,
                           QString::number(i.kind),
                           QString::number(i.reminders),
                           QString::number(i.invoiceSum),
                           QString::number(i.cashDate),
                           QString::number(i.netDate),
                           QString::number(i.penaltyPercent),
                           QString::number(i.netDays),
                           QString::number(i.cashDays),
                           QString::number(i.cashPercent),
                           QString::number(i.orderTotal)}
            .join(QLatin1Char('|'));
    };
    PaymentInvoiceReader ahead(db());
    ahead.ReadAhead(typed, 0);
    int found = 0;
    for (const QString& text : typed) {
        // A new reader for each text, so that nothing it read for an earlier text can answer for
        // this one.
        PaymentInvoiceReader rowByRow(db());
        PaymentInvoice expected, got;
        const int result = rowByRow.ByReference(text, 0, false, expected);
        // Misses are compared too. Only when both readers have agreed on a miss does the loop go
        // on to the next text.
        ASSERT_EQ(ahead.ByReference(text, 0, false, got), result) << text.toStdString();
        if (result != 0)
            continue;
        ++found;
        EXPECT_EQ(fields(got), fields(expected)) << text.toStdString();
        EXPECT_EQ(ahead.HasUnposted(got.invoiceNumber), rowByRow.HasUnposted(expected.invoiceNumber));
    }
    // Guards the loop itself: if both readers found nothing, they would agree on each text and the
    // field comparison would never run.
    EXPECT_EQ(found, 7);
    EXPECT_TRUE(ahead.HasUnposted(entered));
    EXPECT_EQ(presenter.count(), 0);
}

// Follows two payments through one posting run: one in full but late, which closes its invoice and
// makes an interest claim, and one that is 10 euros short, which leaves its invoice open with the
// rest.
TEST_F(PaymentPostingTest, PostsFullAndPartPaymentsWithVouchersBalanceAndInterestClaim) {
    const std::int32_t full = Invoice(2);
    const std::int32_t part = Invoice(3);
    const double fullSum = Receivable(full, SalesState::kReceivables).Laskusumma;
    const double partSum = Receivable(part, SalesState::kReceivables).Laskusumma;
    ASSERT_DOUBLE_EQ(Balance(), fullSum + partSum);
    // Queued before Enter, because the question comes up while the payment is checked for saving.
    // The payment is eleven days late, so there is interest to claim.
    presenter.Answer(kResultYes); // the interest claim at the save
    const InvoicePaymentRecord paidLate = Enter(full, std::nullopt, NetDate() + 11);
    // Without interest on the row the claim checks at the end would have nothing to compare.
    ASSERT_FALSE(IsZeroAt(paidLate.Korkosumma, 2));
    // Two questions come up for a payment that falls short, and the answers are used in this
    // order. Swapping them would book the missing 10 euros as cash discount.
    presenter.Answer({kResultNo, kResultYes}); // no cash discount; the rest stays open
    const InvoicePaymentRecord paidPart = Enter(part, ToCents(partSum) - 1000);
    // An entered row holds the bare series number. The year prefix appears only in the posted row,
    // where 15 has become 124000015.
    EXPECT_EQ(paidLate.Tosite, kFirstVoucher);
    EXPECT_EQ(paidPart.Tosite, kFirstVoucher + 1);
    EXPECT_TRUE(HasUnpostedPayment(full, db()));

    PaymentPosting posting(db(), &database());
    ASSERT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
    EXPECT_EQ(posting.Posted(), 2);
    // Posting moves the rows: each one leaves the entry table once it has been booked.
    EXPECT_TRUE(Entries().empty());

    TDB1AMyynsuor received(db(), true);
    ASSERT_TRUE(received.LocateInt(QStringLiteral("Tosite"), 124000000 + kFirstVoucher));
    EXPECT_EQ(received.GetIntField(QStringLiteral("Laskuno")), full);
    EXPECT_EQ(received.GetIntField(QStringLiteral("Pankkitili")), 0x100); // bank account 1, in euros
    ASSERT_TRUE(received.LocateInt(QStringLiteral("Tosite"), 124000000 + kFirstVoucher + 1));
    // The receivable is booked with a negative sign and by the amount paid. Here that is the
    // invoice sum less the 10 euros left open.
    EXPECT_DOUBLE_EQ(received.GetFloatField(QStringLiteral("Myyntisaatava")), -(partSum - 10));

    const SalesKeyRecord closed = Receivable(full, SalesState::kPaid);
    EXPECT_EQ(closed.Lasku, full);
    // The closing date of the invoice is the booking date of the payment, not the day on which the
    // posting runs.
    EXPECT_EQ(closed.Tilapaiva, paidLate.Kirjauspaiva);
    // Lista 0 is the default of a key that was not found, so the invoice has left the receivables
    // and is not listed in two states.
    EXPECT_EQ(Receivable(full, SalesState::kReceivables).Lista, 0);
    // The state is kept in the document as well as in the key tables, and the posting has to
    // change both.
    EXPECT_EQ(documents.Load(closed.Lista, SalesState::kPaid)->Tila, SalesState::kPaid);
    EXPECT_DOUBLE_EQ(Receivable(part, SalesState::kReceivables).Laskusumma, 10.0);
    // Compared exactly on purpose. Full plus part, less full, less part minus 10, leaves 10, and a
    // rounding remainder from the floating-point sums would fail here.
    EXPECT_EQ(Balance(), 10.0); // exactly the rest left open

    SalesKeyRecord claim;
    TDB1AMyynkeyt claims(db(), true, QString::fromLatin1(kInterestClaimsTable));
    ASSERT_TRUE(claims.LocateInt(QStringLiteral("Lasku"), full));
    claims.ReadKeyRecord(&claim, 0);
    // The first number of series 13, as the fixture stored it. The claim carries that number as
    // its Lista and the paid invoice in Lasku.
    EXPECT_EQ(claim.Lista, 801);
    EXPECT_EQ(claim.Index, kCustomer);
    // Interest runs from the day after the net date, and the payment date is stored in the next
    // field checked, shifted by a fixed offset.
    EXPECT_EQ(claim.Tilapaiva, NetDate() + 1);
    EXPECT_EQ(claim.MyyjaID, NetDate() + 11 + 693594);
    EXPECT_EQ(claim.Laskusumma, paidLate.Korkosumma);
    EXPECT_EQ(claim.Toiminta, 100);
}

// One payment that is 10 euros too large stops the run before anything is booked. The correct
// payment entered first stays unposted as well, unlike rows that fail one at a time, which do not
// hold back the others.
TEST_F(PaymentPostingTest, APaymentDifferenceRefusesTheWholeRun) {
    const std::int32_t first = Invoice(2);
    const std::int32_t over = Invoice(2);
    Enter(first);
    const double sum = Receivable(over, SalesState::kReceivables).Laskusumma;
    const InvoicePaymentRecord excess = Enter(over, ToCents(sum) + 1000);
    // Confirms that the excess was stored as a difference on the row, since that is what the
    // posting has to refuse.
    ASSERT_DOUBLE_EQ(excess.Erotus, 10.0);
    // Taken after both payments were entered, so the comparison covers only what the posting run
    // does.
    const auto before = Everything();
    const double balance = Balance();
    // Cleared because the texts are compared as a whole list below: the run has to show this one
    // message and no other.
    presenter.clear();
    PaymentPosting posting(db(), &database());
    EXPECT_EQ(posting.PostPayments(), 1);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Laskussa %1 on maksuerotusta").arg(over)});
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(Balance(), balance);
}

// Makes the posting fail after one step at a time and checks that the steps already done are
// undone. A second run then has to book the same row once, which shows that the failure left
// neither a lock nor half a booking.
TEST_F(PaymentPostingTest, AFailureAtAnyStepLeavesNothingWrittenAndTheRowPostsAgain) {
    // Each pair is the step to fail after and whether the payment is partial. The receivable step
    // is tried both ways, because a full payment removes the receivable while a partial one lowers
    // its sum.
    for (const auto& [step, partly] :
         {std::pair{PaymentPostingStep::Received, false}, std::pair{PaymentPostingStep::Receivable, false},
          std::pair{PaymentPostingStep::Receivable, true}, std::pair{PaymentPostingStep::OrderState, false},
          std::pair{PaymentPostingStep::Balance, false}, std::pair{PaymentPostingStep::EntryDeleted, true}}) {
        SCOPED_TRACE(static_cast<int>(step));
        SCOPED_TRACE(partly);
        // A new invoice for each round. Earlier rounds leave their part payments' open rests and
        // received rows behind, so the checks compare with values taken in this round and not with
        // fixed numbers.
        const std::int32_t number = Invoice(2);
        const double sum = Receivable(number, SalesState::kReceivables).Laskusumma;
        if (partly)
            presenter.Answer({kResultNo, kResultYes}); // the rest of a part payment stays open
        Enter(number, partly ? ToCents(sum) - 500 : ToCents(sum));
        // Four views of the stored state, taken once the payment is entered and before the failing
        // run. After the failure each has to be unchanged.
        const auto before = Everything();
        const auto entries = Entries();
        const auto received = Received();
        const double balance = Balance();

        PaymentPosting failing(db(), &database());
        // Only this object is told to fail. The retry below uses a new one, which runs with no
        // failure set.
        failing.FailAfter(step);
        EXPECT_EQ(failing.PostPayments(), 1);
        EXPECT_EQ(presenter.last().text, QStringLiteral("Laskun %1 suoritusta ei voitu kirjata.").arg(number));
        EXPECT_EQ(Everything(), before);
        EXPECT_EQ(Entries(), entries);
        EXPECT_EQ(Received(), received);
        EXPECT_EQ(Balance(), balance);

        PaymentPosting again(db(), &database());
        ASSERT_EQ(again.PostPayments(), 0) << again.Failure().toStdString();
        EXPECT_TRUE(Entries().empty());
        EXPECT_EQ(Received().size(), received.size() + 1);
        // A partial payment leaves 500 cents open, so the balance falls by the sum less 5 euros.
        // Otherwise it falls by the whole sum.
        EXPECT_DOUBLE_EQ(Balance(), balance - (partly ? sum - 5 : sum));
    }
}

// Failures of single rows do not end the run. Of four rows one is posted, and the run still
// returns 1 and names the invoices whose rows stayed behind.
TEST_F(PaymentPostingTest, RowsThatCannotBePostedStayNamedByTheirInvoicesAndTheOthersArePosted) {
    const std::int32_t gone = Invoice(2);
    const std::int32_t held = Invoice(2);
    const std::int32_t fine = Invoice(2);
    Enter(gone);
    Enter(held);
    Enter(fine);
    InvoicePaymentRecord orphan;
    // The row carries a voucher but was given no invoice. With a voucher below the fixture's first
    // one, 15, the run meets it before the good rows and has to get past it.
    orphan.Tosite = 1; // sorts first
    {
        TDB1ALaskmaks entries(db(), true);
        ASSERT_EQ(entries.WritePaymentRecord(&orphan, 0), 0);
    }
    // The first invoice went away before posting, and the second's row is
    // held by another user: both stay, the third is posted after them.
    ASSERT_EQ(DeleteSalesKey(SalesState::kReceivables, Receivable(gone, SalesState::kReceivables).Lista, db()), 0);
    TDB1ALaskmaks holder(db(), true);
    ASSERT_TRUE(holder.LocateInt(QStringLiteral("Laskuno"), held));
    InvoicePaymentRecord heldRow;
    // Reading with 1 as the second argument keeps the row held through this second table object,
    // until Cancel below releases it.
    ASSERT_EQ(holder.ReadPaymentRecord(&heldRow, 1), 0);
    presenter.clear();
    PaymentPosting posting(db(), &database());
    EXPECT_EQ(posting.PostPayments(), 1);
    EXPECT_EQ(posting.Posted(), 1);
    // The two invoices are named in the order of their rows. The row without an invoice stays
    // behind too, but the text has no line for it.
    const QString named =
        QStringLiteral("Laskun %1 suoritusta ei voitu kirjata.\nLaskun %2 suoritusta ei voitu kirjata.")
            .arg(gone)
            .arg(held);
    EXPECT_EQ(posting.Failure(), named);
    ASSERT_GE(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, named);
    // The three that stay are the row without an invoice, the one whose receivable is gone and the
    // held one.
    EXPECT_EQ(Entries().size(), 3u);
    EXPECT_EQ(Received().size(), 1u);
    EXPECT_TRUE(HasUnpostedPayment(gone, db()));
    EXPECT_TRUE(HasUnpostedPayment(held, db()));
    EXPECT_FALSE(HasUnpostedPayment(fine, db()));
    // Released, it posts.
    holder.VEKTable->Cancel();
    presenter.clear();
    // The same object is run again. Posted gives 1 and not 2, and the text no longer names the
    // released invoice, so each run starts its count and its failures afresh.
    EXPECT_EQ(posting.PostPayments(), 1);
    EXPECT_EQ(posting.Posted(), 1);
    EXPECT_EQ(posting.Failure(), QStringLiteral("Laskun %1 suoritusta ei voitu kirjata.").arg(gone));
}

// Imports a file of four lines that covers a plain payment, an unknown reference, a second payment
// of one invoice and a payment in another currency. Two rows are written and three lines are
// reported, because the last line is both taken and noted.
TEST_F(PaymentPostingTest, BankFilePaymentsAreEnteredAsTypedAndWrittenTogether) {
    const std::int32_t first = Invoice(2, 7101);
    const std::int32_t second = Invoice(1, 7102);
    PaymentInvoice firstInvoice, secondInvoice;
    ASSERT_EQ(FindInvoiceByNumber(first, firstInvoice, db()), 0);
    ASSERT_EQ(FindInvoiceByNumber(second, secondInvoice, db()), 0);
    // Builds one payment as a file reader would hand it over, with text copied into the fixed-size
    // fields of the record and the amount turned from cents into euros.
    const auto payment = [](const QString& reference, const char* name, Cents paid, bool euro = true) {
        BankFilePayment out;
        CopyTextToBuffer(reference, out.record.Pankkiviite, sizeof out.record.Pankkiviite);
        CopyTextToBuffer(QString::fromLatin1(name), out.record.Asiakasnimi, sizeof out.record.Asiakasnimi);
        out.record.Maksupaiva = NetDate();
        out.record.Kirjauspaiva = NetDate();
        out.record.Maksettu = ToEuros(paid);
        out.record.Pankkitili = 2;
        out.euro = euro;
        return out;
    };
    const QString padded = QStringLiteral("0000000000000") + firstInvoice.reference;
    const std::vector<BankFilePayment> payments = {
        payment(padded, "MAKSAJA", firstInvoice.invoiceSum),
        payment(QStringLiteral("4444"), "TUNTEMATON", 1234),
        payment(firstInvoice.reference, "TOINEN KERTA", 500),
        payment(secondInvoice.reference, "MARKKA", secondInvoice.invoiceSum, false),
    };
    std::vector<BankFilePayment> lines = payments;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        lines[static_cast<std::size_t>(i)].line = i + 2;
    PaymentFileImport import(PaymentEntryMode::ReferenceFile, db());
    // Lines left out do not make the import fail. It returns 0, and the caller learns about them
    // from Written and Report.
    ASSERT_EQ(import.Import(lines), 0);
    EXPECT_EQ(import.Written(), 2);
    // Nothing is asked or shown one payment at a time: what was left out, or
    // taken with a note, is listed once, each by its line.
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_EQ(
        import.Report(),
        (QStringList{QStringLiteral("Rivi 3: pankkiviitettä 4444 ei löydy (TUNTEMATON, 12.34 EUR)"),
                     QStringLiteral("Rivi 4: laskulla %1 on jo vienti (TOINEN KERTA, 5.00 EUR)").arg(first),
                     QStringLiteral("Rivi 5: viitteen %1 suoritus ei ole reskontravaluutassa, otettu silti "
                                    "(MARKKA, %2 FIM)")
                         .arg(secondInvoice.reference, QString::number(ToEuros(secondInvoice.invoiceSum), 'f', 2))}));
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_TRUE(HasUnpostedPayment(first, db()));
    EXPECT_TRUE(HasUnpostedPayment(second, db()));
    // The rows took their vouchers together, in the order of the file.
    std::map<std::int32_t, std::int32_t> voucherOf;
    {
        TDB1ALaskmaks entries(db(), true);
        for (entries.VEKTable->First(); !entries.VEKTable->Eof(); entries.VEKTable->Next()) {
            InvoicePaymentRecord row;
            ASSERT_EQ(entries.ReadPaymentRecord(&row, 0), 0);
            voucherOf[row.Laskuno] = row.Tosite;
        }
    }
    // The two lines left out have used up no voucher: the accepted ones get 15 and 16 with no gap
    // between them.
    EXPECT_EQ(voucherOf, (std::map<std::int32_t, std::int32_t>{{first, kFirstVoucher}, {second, kFirstVoucher + 1}}));
    // Read again: the invoice already has its payment.
    ASSERT_EQ(import.Import({lines[0]}), 0);
    EXPECT_EQ(import.Written(), 0);
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_EQ(import.Report(), QStringList{QStringLiteral("Rivi 2: laskulla %1 on jo vienti (MAKSAJA, %2 EUR)")
                                               .arg(first)
                                               .arg(QString::number(ToEuros(firstInvoice.invoiceSum), 'f', 2))});
    EXPECT_EQ(Entries().size(), 2u);
}

// The import writes its rows together, while the table module writes one at a time. The rows are
// read, deleted and written again through the module, and the stored result must be identical.
TEST_F(PaymentPostingTest, AFilesRowsAreStoredAsTheTableModuleStoresARow) {
    std::vector<BankFilePayment> payments;
    // A braced list is evaluated from left to right, so invoice 7101 is stored before 7102.
    for (const std::int32_t number : {Invoice(2, 7101), Invoice(1, 7102)}) {
        PaymentInvoice invoice;
        ASSERT_EQ(FindInvoiceByNumber(number, invoice, db()), 0);
        BankFilePayment payment;
        CopyTextToBuffer(invoice.reference, payment.record.Pankkiviite, sizeof payment.record.Pankkiviite);
        CopyTextToBuffer(QStringLiteral("MAKSAJA"), payment.record.Asiakasnimi, sizeof payment.record.Asiakasnimi);
        // Three days after the net date, with the booking one day later still. That puts more
        // fields to use than a payment made on time would.
        payment.record.Maksupaiva = NetDate() + 3; // late: interest days and claim
        payment.record.Kirjauspaiva = NetDate() + 4;
        payment.record.Maksettu = ToEuros(invoice.invoiceSum);
        payment.record.Pankkitili = 1;
        payments.push_back(payment);
    }
    PaymentFileImport import(PaymentEntryMode::ReferenceFile, db());
    ASSERT_EQ(import.Import(payments), 0);
    ASSERT_EQ(import.Written(), 2);
    // Taken before the rows are touched, as this is the import's own result to compare with.
    const std::vector<QString> written = Entries();
    std::vector<InvoicePaymentRecord> rows;
    {
        TDB1ALaskmaks entries(db(), true);
        for (entries.VEKTable->First(); !entries.VEKTable->Eof(); entries.VEKTable->Next()) {
            rows.emplace_back();
            ASSERT_EQ(entries.ReadPaymentRecord(&rows.back(), 0), 0);
        }
        // There is no Next in this loop: deleting moves the cursor on to the following row, and a
        // further step would skip one.
        for (entries.VEKTable->First(); !entries.VEKTable->Eof();)
            ASSERT_EQ(entries.DeleteRecord(), 0);
        for (const InvoicePaymentRecord& row : rows)
            ASSERT_EQ(entries.WritePaymentRecord(&row, WriteAppend), 0);
    }
    EXPECT_EQ(Entries(), written);
}

// In a settlement file a payment is found by order number, and a shortfall is booked as cash
// discount without a question. The same shortfall in a typed payment would ask the user first.
TEST_F(PaymentPostingTest, ASettlementShortOfTheInvoiceIsBookedAsCashDiscountUnasked) {
    const std::int32_t number = Invoice(2, 7201);
    PaymentInvoice invoice;
    ASSERT_EQ(FindInvoiceByNumber(number, invoice, db()), 0);
    BankFilePayment settled;
    // The reference field carries the order number here. Invoice gives number 7201 the order
    // number VK-7201.
    CopyTextToBuffer(QStringLiteral("VK-7201"), settled.record.Pankkiviite, sizeof settled.record.Pankkiviite);
    settled.record.Maksupaiva = NetDate();
    settled.record.Kirjauspaiva = NetDate();
    settled.record.Maksettu = ToEuros(invoice.invoiceSum - 150);
    // Copied before the line number is set, so dates and the other fields are shared and only what
    // differs is written below.
    BankFilePayment unknown = settled;
    CopyTextToBuffer(QStringLiteral("VK-1"), unknown.record.Pankkiviite, sizeof unknown.record.Pankkiviite);
    CopyTextToBuffer(QStringLiteral("Nimi"), unknown.record.Asiakasnimi, sizeof unknown.record.Asiakasnimi);
    unknown.record.Maksettu = 48.5;
    unknown.line = 2;
    settled.line = 3;
    PaymentFileImport import(PaymentEntryMode::SettlementFile, db());
    // The payment that cannot be matched comes first, so the one after it shows that a miss does
    // not stop the import.
    ASSERT_EQ(import.Import({unknown, settled}), 0);
    EXPECT_EQ(import.Written(), 1);
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_EQ(import.Report(),
              QStringList{QStringLiteral("Rivi 2: tilausnumeroa VK-1 ei löydy avoimista laskuista (Nimi, 48.50 EUR)")});
    TDB1ALaskmaks entries(db(), true);
    InvoicePaymentRecord row;
    ASSERT_EQ(entries.ReadPaymentRecord(&row, 0), 0);
    // The receivable is cleared by the whole sum: the amount paid, which is 150 cents short, plus
    // 150 cents of discount. That leaves nothing open.
    EXPECT_EQ(ToCents(row.Myyntisaatava), -invoice.invoiceSum);
    EXPECT_EQ(ToCents(row.Kassaalen), 150);
    EXPECT_EQ(ToCents(row.Avoimena), 0);
    EXPECT_NE(row.Tosite, 0);
}

// A payment filled in before the invoice was paid, credited or moved on
// elsewhere is refused by the write itself, named with the reason; nothing of
// it is stored and the invoice keeps what happened to it.
TEST_F(PaymentPostingTest, APaymentOfAnInvoiceNoLongerOpenIsRefusedByTheWrite) {
    // What happens to the invoice between filling in the payment and storing it. StaysOpen is the
    // control case, in which the same write has to succeed.
    enum class Then { StaysOpen, PaidInFull, PaidInPart, Credited, ReturnedToInvoicing };
    struct Case {
        const char* name;
        Then then;
        const char* text; // %1: the invoice number
    };
    const Case cases[] = {
        {"still open", Then::StaysOpen, ""},
        {"paid", Then::PaidInFull, "Lasku %1 on jo maksettu toisella työasemalla. Suoritusta ei tallennettu."},
        {"part paid", Then::PaidInPart,
         "Laskun %1 avoin summa on muuttunut toisella työasemalla. Suoritusta ei tallennettu."},
        {"credited", Then::Credited, "Lasku %1 on hyvitetty toisella työasemalla. Suoritusta ei tallennettu."},
        {"returned", Then::ReturnedToInvoicing,
         "Lasku %1 on siirretty pois myyntisaatavista toisella työasemalla. Suoritusta ei tallennettu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t number = Invoice(2);
        const SalesKeyRecord key = Receivable(number, SalesState::kReceivables);
        // Filled in while the invoice is still open and before the switch changes it. This order
        // is the point of the test, since the row itself passes its checks.
        const InvoicePaymentRecord late = Fill(number);
        switch (c.then) {
        case Then::StaysOpen:
            break;
        case Then::PaidInFull:
        case Then::PaidInPart: {
            const bool part = c.then == Then::PaidInPart;
            if (part)
                presenter.Answer({kResultNo, kResultYes}); // no cash discount; the rest stays open
            // The row in late is not stored yet, so another payment of the same invoice can be
            // entered and posted in the meantime.
            Enter(number, part ? ToCents(key.Laskusumma) - 500 : ToCents(key.Laskusumma));
            PaymentPosting posting(db(), &database());
            ASSERT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
            break;
        }
        // A credited invoice is represented by a key of kind 4 in the table of paid invoices and
        // none in receivables. The returned case below only removes the receivable, and this
        // difference decides which reason is given.
        case Then::Credited: {
            SalesKeyRecord credited = key;
            credited.Laskulaji = 4;
            TDB1AMyynmaks paid(db(), false);
            Ready(paid);
            ASSERT_EQ(paid.WriteKeyRecord(&credited, 0), 0);
            ASSERT_EQ(DeleteSalesKey(SalesState::kReceivables, key.Lista, db()), 0);
            break;
        }
        case Then::ReturnedToInvoicing:
            ASSERT_EQ(DeleteSalesKey(SalesState::kReceivables, key.Lista, db()), 0);
            break;
        }
        // Taken after the change to the invoice, so the comparison shows that the refused write
        // added nothing and undid nothing.
        const auto before = Everything();
        const auto received = Received();
        const double balance = Balance();
        presenter.clear();
        StoredPayments stored;
        // A refusal is not an error of the call: it returns 0 and lists the invoice in closed. The
        // other list, refused, stays empty in each of these cases.
        ASSERT_EQ(StoreNewUnpostedPayments({late}, stored, db(), &database()), 0);
        EXPECT_TRUE(stored.refused.empty());
        EXPECT_EQ(presenter.count(), 0);
        if (c.then == Then::StaysOpen) {
            EXPECT_EQ(stored.stored, 1);
            EXPECT_TRUE(stored.closed.empty());
            EXPECT_TRUE(HasUnpostedPayment(number, db()));
            // Posting the accepted payment empties the entry table again, which the later cases
            // rely on when they expect no entries.
            PaymentPosting posting(db(), &database());
            ASSERT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
            continue;
        }
        EXPECT_EQ(stored.stored, 0);
        ASSERT_EQ(stored.closed.size(), 1u);
        EXPECT_EQ(stored.closed[0].invoice, number);
        EXPECT_EQ(InvoiceClosureText(number, stored.closed[0].closure), QString::fromUtf8(c.text).arg(number));
        EXPECT_FALSE(HasUnpostedPayment(number, db()));
        EXPECT_TRUE(Entries().empty());
        EXPECT_EQ(Everything(), before);
        EXPECT_EQ(Received(), received);
        EXPECT_EQ(Balance(), balance);
    }
}

// Payments of a bank file whose invoices another workstation paid in full or
// in part after the file was looked up are named in the report, in the
// file's order; the file's other payments are entered.
TEST_F(PaymentPostingTest, AFilesPaymentsOfInvoicesPaidMeanwhileAreNamedAndTheOthersAreEntered) {
    const std::int32_t paidElsewhere = Invoice(2, 7301);
    const std::int32_t stillOpen = Invoice(1, 7302);
    const std::int32_t partPaidElsewhere = Invoice(3, 7303);
    std::vector<BankFilePayment> payments;
    for (const std::int32_t number : {paidElsewhere, stillOpen, partPaidElsewhere}) {
        PaymentInvoice invoice;
        ASSERT_EQ(FindInvoiceByNumber(number, invoice, db()), 0);
        BankFilePayment payment;
        CopyTextToBuffer(invoice.reference, payment.record.Pankkiviite, sizeof payment.record.Pankkiviite);
        CopyTextToBuffer(QStringLiteral("MAKSAJA"), payment.record.Asiakasnimi, sizeof payment.record.Asiakasnimi);
        payment.record.Maksupaiva = NetDate();
        payment.record.Kirjauspaiva = NetDate();
        payment.record.Maksettu = ToEuros(invoice.invoiceSum);
        payment.line = static_cast<int>(payments.size()) + 2;
        payments.push_back(payment);
    }
    const double partSum = Receivable(partPaidElsewhere, SalesState::kReceivables).Laskusumma;
    // The hook set on this import runs after its invoices were looked up and before its rows are
    // written. It is the moment in which another workstation could get in between.
    PaymentFileImport import(PaymentEntryMode::ReferenceFile, db());
    import.SetBeforeWrite([&] {
        Enter(paidElsewhere);
    presenter.Answer({kResultNo, kResultYes}); // no cash discount; the rest stays open
    Enter(partPaidElsewhere, ToCents(partSum) - 500);
    PaymentPosting posting(db(), &database());
    // Posts both payments of the hook, so one invoice is paid and the other has 5 euros left when
    // the import goes on to write.
    ASSERT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
    // Removes what entering and posting showed, so that the count after the import covers the
    // import alone.
    presenter.clear();
});
ASSERT_EQ(import.Import(payments), 0);
EXPECT_EQ(import.Written(), 1);
EXPECT_EQ(presenter.count(), 0);
EXPECT_EQ(
    import.Report(),
    (QStringList{
        QStringLiteral("Rivi 2: Lasku %1 on jo maksettu toisella työasemalla. Suoritusta ei tallennettu.")
            .arg(paidElsewhere),
        QStringLiteral("Rivi 4: Laskun %1 avoin summa on muuttunut toisella työasemalla. Suoritusta ei tallennettu.")
            .arg(partPaidElsewhere)}));
EXPECT_FALSE(HasUnpostedPayment(paidElsewhere, db()));
EXPECT_FALSE(HasUnpostedPayment(partPaidElsewhere, db()));
EXPECT_TRUE(HasUnpostedPayment(stillOpen, db()));
// Both rows come from the payments posted in the hook. The payment the import stored is still
// unposted.
EXPECT_EQ(Received().size(), 2u);
EXPECT_DOUBLE_EQ(Receivable(partPaidElsewhere, SalesState::kReceivables).Laskusumma, 5.0);
} // namespace

// Two processes enter and post payments on one store at the same time. They compete for the
// voucher series and the customer's balance row, where a lost update would show as a repeated
// voucher or a wrong balance.
TEST_F(PaymentPostingTest, TwoCopiesEnteringAndPostingAtOnceGetDistinctVouchersAndExactBalances) {
    constexpr int kInvoices = 16;
    QStringList halves[2];
    double total = 0;
    for (int i = 0; i < kInvoices; ++i) {
        // Quantities run 1, 2, 3 and start again, so the sums differ. Even and odd positions go to
        // different copies, eight invoices each, and no invoice is given to both.
        const std::int32_t number = Invoice(1 + i % 3);
        total += Receivable(number, SalesState::kReceivables).Laskusumma;
        halves[i % 2] << QString::number(number);
    }
    ASSERT_DOUBLE_EQ(Balance(), total);
    // The tables the copies write exist before they start.
    Entries();
    Received();
    Claims();
    std::vector<std::unique_ptr<SecondCopy>> copies;
    for (int c = 0; c < 2; ++c)
        copies.push_back(
            std::make_unique<SecondCopy>("PaymentPostingCopies.ChildEntersAndPostsPayments",
                                         QMap<QString, QString>{{"dir", store.path()},
                                                                {"user", QStringLiteral("KOPIO%1").arg(c)},
                                                                {"invoices", halves[c].join(QLatin1Char(','))},
                                                                {"date", QString::number(NetDate())}}));
    // Both copies have to report ready before either is told to go. Otherwise the first could
    // finish while the second was still starting, and nothing would overlap.
    for (const auto& copy : copies)
        copy->Expect("ready");
    for (const auto& copy : copies)
        copy->Say("go");
    int entered = 0;
    for (const auto& copy : copies) {
        const QStringList done = copy->Hear().split(QLatin1Char(' '));
        ASSERT_EQ(done.value(0), QStringLiteral("done")) << copy->Errors().toStdString();
        // The second word is the number of payments stored. The posting result that follows is not
        // checked, because a copy may meet a row held by the other.
        entered += done.value(1).toInt();
        EXPECT_EQ(copy->Finish(), 0) << copy->Errors().toStdString();
    }
    EXPECT_EQ(entered, kInvoices);
    // A row the other copy held while it posted is posted now, once.
    PaymentPosting rest(db(), &database());
    ASSERT_EQ(rest.PostPayments(), 0) << rest.Failure().toStdString();
    EXPECT_TRUE(Entries().empty());

    // Sets drop duplicates, so sizes equal to the number of rows prove that no voucher was used
    // twice and no invoice paid twice.
    std::set<std::int32_t> vouchers;
    std::set<std::int32_t> paidInvoices;
    TDB1AMyynsuor received(db(), true);
    int rows = 0;
    for (received.VEKTable->First(); !received.VEKTable->Eof(); received.VEKTable->Next()) {
        ++rows;
        vouchers.insert(received.GetIntField(QStringLiteral("Tosite")));
        paidInvoices.insert(received.GetIntField(QStringLiteral("Laskuno")));
    }
    EXPECT_EQ(rows, kInvoices);
    EXPECT_EQ(vouchers.size(), static_cast<std::size_t>(kInvoices));
    EXPECT_EQ(paidInvoices.size(), static_cast<std::size_t>(kInvoices));
    for (const QStringList& half : halves)
        for (const QString& number : half) {
            // Lista 0 means that no receivable was found. Together with the next check it shows
            // that each invoice moved from one table to the other.
            EXPECT_EQ(Receivable(number.toInt(), SalesState::kReceivables).Lista, 0) << number.toStdString();
            EXPECT_EQ(Receivable(number.toInt(), SalesState::kPaid).Lasku, number.toInt()) << number.toStdString();
        }
    // The sums are floating-point and taken off in varying order, so the balance may differ from
    // zero by less than half a cent.
    EXPECT_NEAR(Balance(), 0.0, 0.005);
}

// A running copy that, once the parent says "go", enters a payment in full of
// each invoice it is given: "typed" (the default) saves each as the payment
// editor saves a new one, its voucher from the series; "file" reads them as a
// reference-payment file. Unless told "post" 0, it then posts every unposted
// payment, its own and the other copy's. It tells "done", how many it stored,
// the posting's result and how many it posted.
TEST(PaymentPostingCopies, ChildEntersAndPostsPayments) {
    // In a normal run of the tests there is no parent to talk to, so the test skips itself and
    // does its work only when started as a second copy.
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    SalesCopy copy(SecondCopyArg("dir"), SecondCopyArg("user"));
    ScriptedPresenter presenter;
    Settings().ReferenceMode = 0;
    const QStringList invoices = SecondCopyArg("invoices").split(QLatin1Char(','));
    const std::int32_t paymentDate = SecondCopyArg("date").toInt();
    // The invoices are looked up before ready is told. When two copies get the same invoices, both
    // therefore start from the state in which each one is still open.
    std::vector<PaymentInvoice> found;
    for (const QString& number : invoices) {
        PaymentInvoice invoice;
        if (FindInvoiceByNumber(number.toInt(), invoice, copy.older.get()) == 0)
            found.push_back(invoice);
    }
    SayToParent(QStringLiteral("ready"));
    if (HearFromParent() != QStringLiteral("go"))
        return;
    int stored = 0;
    try {
        if (SecondCopyArg("kind") != QStringLiteral("file")) {
            for (const PaymentInvoice& invoice : found) {
                PaymentEntry entry;
                entry.LoadInvoice(invoice);
                entry.LeavePaymentDate(paymentDate, 0);
                entry.LeavePaid(invoice.invoiceSum);
                // The editor's own look finds nothing yet: the write decides.
                if (entry.CheckSave(HasUnpostedPayment(invoice.invoiceNumber, copy.older.get()), 0) != 0)
                    continue;
                InvoicePaymentRecord row = entry.ToRecord();
                StoredPayments result;
                // The voucher has to be in the row before it is stored. When the other copy was
                // first, the store call still returns 0 and result.stored adds nothing.
                if (TakePaymentVoucher(row) == 0 &&
                    StoreNewUnpostedPayments({row}, result, copy.older.get(), &copy.database) == 0)
                    stored += result.stored;
            }
        } else {
            std::vector<BankFilePayment> payments;
            for (const PaymentInvoice& invoice : found) {
                BankFilePayment payment;
                CopyTextToBuffer(invoice.reference, payment.record.Pankkiviite, sizeof payment.record.Pankkiviite);
                CopyTextToBuffer(QStringLiteral("MAKSAJA"), payment.record.Asiakasnimi,
                                 sizeof payment.record.Asiakasnimi);
                payment.record.Maksupaiva = paymentDate;
                payment.record.Kirjauspaiva = paymentDate;
                payment.record.Maksettu = ToEuros(invoice.invoiceSum);
                payment.line = static_cast<int>(payments.size()) + 2;
                payments.push_back(payment);
            }
            // The file way uses one import for the whole list, so its payments are written
            // together and not one by one as the typed ones are.
            PaymentFileImport import(PaymentEntryMode::ReferenceFile, copy.older.get(), &copy.database);
            if (import.Import(payments) == 0)
                stored = import.Written();
        }
    } catch (const std::exception& error) {
        // The parent expects done as the first word, so its check fails and prints this text
        // instead of leaving it waiting for an answer.
        SayToParent(QStringLiteral("failed %1").arg(QString::fromUtf8(error.what())));
        return;
    }
    int result = 0;
    int posted = 0;
    // Without posting, the rows stay in the entry table, where the parent can count them for each
    // invoice.
    if (SecondCopyArg("post") != QStringLiteral("0")) {
        PaymentPosting posting(copy.older.get(), &copy.database);
        result = posting.PostPayments();
        posted = posting.Posted();
    }
    SayToParent(QStringLiteral("done %1 %2 %3").arg(stored).arg(result).arg(posted));
}

// Two copies enter payments for the same invoices at once, typed and from a
// file: every invoice gets exactly one unposted payment, whichever copy wins.
TEST_F(PaymentPostingTest, TwoCopiesEnteringOneInvoiceAtOnceStoreOnePayment) {
    constexpr int kInvoices = 12;
    QStringList invoices;
    // Made once and used in the three rounds. The copies do not post here, so the invoices are
    // still open when the next round begins.
    for (int i = 0; i < kInvoices; ++i)
        invoices << QString::number(Invoice(1 + i % 3));
    Entries();
    for (const auto& kinds : {std::pair{"typed", "typed"}, std::pair{"typed", "file"}, std::pair{"file", "file"}}) {
        SCOPED_TRACE(std::string(kinds.first) + " and " + kinds.second);
        {
            // Removes the payments of the round before, since an invoice that still had one would
            // be refused at once and the copies would not compete. The block closes the table
            // before the copies start.
            TDB1ALaskmaks entries(db(), true);
            for (entries.VEKTable->First(); !entries.VEKTable->Eof();)
                ASSERT_EQ(entries.DeleteRecord(), 0);
        }
        std::vector<std::unique_ptr<SecondCopy>> copies;
        int c = 0;
        for (const char* kind : {kinds.first, kinds.second})
            copies.push_back(
                std::make_unique<SecondCopy>("PaymentPostingCopies.ChildEntersAndPostsPayments",
                                             QMap<QString, QString>{{"dir", store.path()},
                                                                    {"user", QStringLiteral("KOPIO%1").arg(c++)},
                                                                    {"kind", QString::fromLatin1(kind)},
                                                                    {"post", "0"},
                                                                    {"invoices", invoices.join(QLatin1Char(','))},
                                                                    {"date", QString::number(NetDate())}}));
        for (const auto& copy : copies)
            copy->Expect("ready");
        for (const auto& copy : copies)
            copy->Say("go");
        int stored = 0;
        for (const auto& copy : copies) {
            const QString said = copy->Hear();
            const QStringList done = said.split(QLatin1Char(' '));
            ASSERT_EQ(done.value(0), QStringLiteral("done")) << said.toStdString() << copy->Errors().toStdString();
            stored += done.value(1).toInt();
            EXPECT_EQ(copy->Finish(), 0) << copy->Errors().toStdString();
        }
        // The copies' own counts have to add up to 12. Had both claimed to store a payment of one
        // invoice, the sum would be higher even if the table looked right.
        EXPECT_EQ(stored, kInvoices);
        std::map<std::int32_t, int> perInvoice;
        TDB1ALaskmaks entries(db(), true);
        for (entries.VEKTable->First(); !entries.VEKTable->Eof(); entries.VEKTable->Next())
            ++perInvoice[entries.GetIntField(QStringLiteral("Laskuno"))];
        // Checked along with the counts below: the first finds invoices that got no payment, the
        // second those that got more than one.
        EXPECT_EQ(perInvoice.size(), static_cast<std::size_t>(kInvoices));
        for (const auto& [invoice, count] : perInvoice)
            EXPECT_EQ(count, 1) << "invoice " << invoice;
    }
}

// A running copy that fills in a payment in full of the invoice it is given,
// typed ("typed") or as a reference-payment file ("file"), tells "filled" and
// saves it only when the parent says "save". It tells "done", how many it
// stored and what it was told of the rest.
TEST(PaymentPostingCopies, ChildFillsAPaymentAndSavesItLate) {
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    SalesCopy copy(SecondCopyArg("dir"), SecondCopyArg("user"));
    ScriptedPresenter presenter;
    Settings().ReferenceMode = 0;
    PaymentInvoice invoice;
    if (FindInvoiceByNumber(SecondCopyArg("invoice").toInt(), invoice, copy.older.get()) != 0) {
        SayToParent(QStringLiteral("failed no invoice"));
        return;
    }
    const std::int32_t paymentDate = SecondCopyArg("date").toInt();
    // Tells the parent that the payment is complete and waits for its word. The same lambda serves
    // both ways of entering, so the pause falls just before the write in each.
    const auto waitForSave = [] {
        SayToParent(QStringLiteral("filled"));
        return HearFromParent() == QStringLiteral("save");
    };
    int stored = 0;
    QStringList told;
    try {
        if (SecondCopyArg("kind") != QStringLiteral("file")) {
            PaymentEntry entry;
            entry.LoadInvoice(invoice);
            entry.LeavePaymentDate(paymentDate, 0);
            entry.LeavePaid(invoice.invoiceSum);
            if (entry.CheckSave(HasUnpostedPayment(invoice.invoiceNumber, copy.older.get()), 0) != 0) {
                SayToParent(QStringLiteral("failed check"));
                return;
            }
            InvoicePaymentRecord row = entry.ToRecord();
            // The voucher is taken before the pause, so once the parent says save only the write
            // is left to do.
            if (TakePaymentVoucher(row) != 0 || !waitForSave())
                return;
            StoredPayments result;
            // An invoice closed in the meantime is no failure here: the call returns 0, stored
            // stays 0, and the reason is read from result.closed.
            if (StoreNewUnpostedPayments({row}, result, copy.older.get(), &copy.database) != 0) {
                SayToParent(QStringLiteral("failed store"));
                return;
            }
            stored = result.stored;
            for (const ClosedInvoice& closed : result.closed)
                told << InvoiceClosureText(closed.invoice, closed.closure);
        } else {
            BankFilePayment payment;
            CopyTextToBuffer(invoice.reference, payment.record.Pankkiviite, sizeof payment.record.Pankkiviite);
            CopyTextToBuffer(QStringLiteral("MAKSAJA"), payment.record.Asiakasnimi, sizeof payment.record.Asiakasnimi);
            payment.record.Maksupaiva = paymentDate;
            payment.record.Kirjauspaiva = paymentDate;
            payment.record.Maksettu = ToEuros(invoice.invoiceSum);
            payment.line = 2;
            PaymentFileImport import(PaymentEntryMode::ReferenceFile, copy.older.get(), &copy.database);
            // Stays false when the import never reaches its write or the parent says something
            // else. The check after the import then reports a failure instead of an empty success.
            bool saving = false;
            import.SetBeforeWrite([&] { saving = waitForSave();
        });
        if (import.Import({payment}) != 0 || !saving) {
            SayToParent(QStringLiteral("failed import"));
            return;
        }
        stored = import.Written();
        told = import.Report();
    }
}
catch (const std::exception& error) {
    SayToParent(QStringLiteral("failed %1").arg(QString::fromUtf8(error.what())));
    return;
}
// The texts are joined with a bar, so several reasons would still reach the parent as one message.
SayToParent(QStringLiteral("done %1 %2").arg(stored).arg(told.join(QLatin1Char('|'))));
} // namespace orvel::test

// One copy fills in a payment and saves it only after another copy has
// entered and posted a payment of the same invoice: the late one is refused
// and named, and the invoice is paid once with nothing left entered.
TEST_F(PaymentPostingTest, APaymentSavedAfterAnotherCopyPaidTheInvoiceIsRefused) {
    // These three calls create the tables as a side effect, before the second processes open them.
    Entries();
    Received();
    Claims();
    for (const char* kind : {"typed", "file"}) {
        SCOPED_TRACE(kind);
        const std::int32_t number = Invoice(2);
        const double sum = Receivable(number, SalesState::kReceivables).Laskusumma;
        const double balance = Balance();
        // Started first and brought as far as filled, so it has read the invoice as open before
        // the payer exists.
        SecondCopy late("PaymentPostingCopies.ChildFillsAPaymentAndSavesItLate",
                        QMap<QString, QString>{{"dir", store.path()},
                                               {"user", QStringLiteral("MYOHASSA")},
                                               {"kind", QString::fromLatin1(kind)},
                                               {"invoice", QString::number(number)},
                                               {"date", QString::number(NetDate())}});
        late.Expect("filled");
        {
            // The payer runs to its end within this block. Its payment is therefore entered and
            // posted before the late copy is told to save.
            SecondCopy payer("PaymentPostingCopies.ChildEntersAndPostsPayments",
                             QMap<QString, QString>{{"dir", store.path()},
                                                    {"user", QStringLiteral("MAKSAJA")},
                                                    {"invoices", QString::number(number)},
                                                    {"date", QString::number(NetDate())}});
            payer.Expect("ready");
            payer.Say("go");
            const QString said = payer.Hear();
            // One payment stored, posting result 0, one payment posted. Here the posting result
            // can be checked, because no other copy holds a row.
            EXPECT_EQ(said, QStringLiteral("done 1 0 1")) << payer.Errors().toStdString();
            EXPECT_EQ(payer.Finish(), 0) << payer.Errors().toStdString();
        }
        late.Say("save");
        const QString said = late.Hear();
        const QString told =
            QStringLiteral("Lasku %1 on jo maksettu toisella työasemalla. Suoritusta ei tallennettu.").arg(number);
        EXPECT_EQ(said,
                  QStringLiteral("done 0 ") +
                      (QString::fromLatin1(kind) == QStringLiteral("file") ? QStringLiteral("Rivi 2: ") + told : told))
            << late.Errors().toStdString();
        EXPECT_EQ(late.Finish(), 0) << late.Errors().toStdString();

        EXPECT_TRUE(Entries().empty());
        int paidRows = 0;
        TDB1AMyynsuor received(db(), true);
        for (received.VEKTable->First(); !received.VEKTable->Eof(); received.VEKTable->Next())
            paidRows += received.GetIntField(QStringLiteral("Laskuno")) == number ? 1 : 0;
        EXPECT_EQ(paidRows, 1);
        EXPECT_EQ(Receivable(number, SalesState::kReceivables).Lista, 0);
        EXPECT_EQ(Receivable(number, SalesState::kPaid).Lasku, number);
        // The balance falls by the sum once. A second booking of the same payment would take it
        // down by twice the sum.
        EXPECT_NEAR(Balance(), balance - sum, 0.005);
        // The next posting run has nothing left to report.
        presenter.clear();
        PaymentPosting posting(db(), &database());
        EXPECT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
        EXPECT_EQ(presenter.count(), 0);
    }
}

// A running copy that lowers the open sum of the invoice it is given inside a
// transaction (as posting a part payment does), tells "held", and commits only
// when the parent says "commit".
TEST(PaymentPostingCopies, ChildHoldsAChangedReceivable) {
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    SalesCopy copy(SecondCopyArg("dir"), SecondCopyArg("user"));
    ScriptedPresenter presenter;
    try {
        TDB1AMyynsaat receivables(copy.older.get(), true);
        // Opened before the receivable is read, so that reading, changing and writing it belong to
        // one transaction.
        TransactionGuard transaction(&copy.database);
        SalesKeyRecord key;
        if (!transaction.Begun() || !receivables.LocateInt(QStringLiteral("Lasku"), SecondCopyArg("invoice").toInt()) ||
            receivables.ReadKeyRecord(&key, 1) != 0) {
            SayToParent(QStringLiteral("failed no receivable"));
            return;
        }
        // Takes 5 euros off the open sum. The invoice stays in receivables, so the payment that
        // comes late meets a changed sum and not a missing invoice.
        key.Laskusumma -= 5;
        const int written = receivables.WriteKeyRecord(&key, 1);
        // Told while the transaction is still open. From here until the parent says commit, the
        // change is written but not committed.
        SayToParent(written == 0 ? QStringLiteral("held") : QStringLiteral("failed write"));
        if (HearFromParent() != QStringLiteral("commit"))
            return;
        // The guard ends the transaction with the result of the write, and done is told only after
        // that.
        transaction.End(written);
    } catch (const std::exception& error) {
        SayToParent(QStringLiteral("failed %1").arg(QString::fromUtf8(error.what())));
        return;
    }
    SayToParent(QStringLiteral("done"));
}

// A payment saved while another copy's open transaction is changing its
// invoice waits for that transaction and decides on what it committed.
TEST_F(PaymentPostingTest, APaymentSavedWhileAnotherCopyChangesTheInvoiceWaitsAndIsRefused) {
    Entries();
    const std::int32_t number = Invoice(2);
    SecondCopy late("PaymentPostingCopies.ChildFillsAPaymentAndSavesItLate",
                    QMap<QString, QString>{{"dir", store.path()},
                                           {"user", QStringLiteral("MYOHASSA")},
                                           {"kind", QStringLiteral("typed")},
                                           {"invoice", QString::number(number)},
                                           {"date", QString::number(NetDate())}});
    // By now the late copy has read the invoice with its full sum, and the holder is started only
    // afterwards.
    late.Expect("filled");
    SecondCopy holder("PaymentPostingCopies.ChildHoldsAChangedReceivable",
                      QMap<QString, QString>{{"dir", store.path()},
                                             {"user", QStringLiteral("PITAJA")},
                                             {"invoice", QString::number(number)}});
    holder.Expect("held");
    // Save is said before commit, so the write can run into the open transaction. Should it start
    // only after the commit, it finds the lowered sum, and the expected answer is the same.
    late.Say("save");
    holder.Say("commit");
    holder.Expect("done");
    EXPECT_EQ(holder.Finish(), 0) << holder.Errors().toStdString();
    const QString said = late.Hear();
    // The answer names the changed sum, so the write compared the payment with the committed
    // receivable and not with what was read when it was filled in.
    EXPECT_EQ(said, QStringLiteral("done 0 Laskun %1 avoin summa on muuttunut toisella työasemalla. Suoritusta ei "
                                   "tallennettu.")
                        .arg(number))
        << late.Errors().toStdString();
    EXPECT_EQ(late.Finish(), 0) << late.Errors().toStdString();
    EXPECT_TRUE(Entries().empty());
}

} // namespace
} // namespace orvel::test
