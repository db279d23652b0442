#include "sales/payments/unposted_payment_store.h"

#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "platform/store/store_error.h"
#include "sales/payments/open_invoice_check.h"
#include "tests/sales/payment_posting_fixture.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::test {
namespace {

// A payment in full of the invoice on its net date as the editor fills it
// in, carrying the voucher of the stored payment it is to replace.
InvoicePaymentRecord FilledOver(std::int32_t invoiceNumber, std::int32_t voucher, TVEK1Database* older) {
    PaymentInvoice invoice;
    EXPECT_EQ(FindInvoiceByNumber(invoiceNumber, invoice, older), 0);
    PaymentEntry entry;
    entry.LoadInvoice(invoice);
    entry.LeavePaymentDate(invoice.netDate, 0);
    entry.LeavePaid(invoice.invoiceSum);
    InvoicePaymentRecord row = entry.ToRecord();
    row.Tosite = voucher;
    return row;
}

// The stored payment of the voucher put in edit, its record lock held, as the
// payment list does while its editor changes the row.
void HoldForChange(TDB1ALaskmaks& entries, std::int32_t voucher) {
    ASSERT_TRUE(entries.LocateInt(QStringLiteral("Tosite"), voucher));
    entries.VEKTable->Edit();
}

int ReceivedRowsOf(TVEK1Database* older, std::int32_t invoice) {
    int count = 0;
    TDB1AMyynsuor received(older, true);
    for (received.VEKTable->First(); !received.VEKTable->Eof(); received.VEKTable->Next())
        count += received.GetIntField(QStringLiteral("Laskuno")) == invoice ? 1 : 0;
    return count;
}

TEST_F(PaymentPostingTest, AColumnNamedByAMisspeltNameThrowsInsteadOfReadingAnotherColumn) {
    TDB1ALaskmaks entries(db(), false);
    Ready(entries);
    const std::shared_ptr<const store::TableLayout> layout =
        entries.VEKTable->connection()->SharedLayout(entries.VEKTable->TableName(), entries.VEKTable->SchemaName());
    const int invoice = layout->definition->ColumnIndex(QStringLiteral("Laskuno"));
    ASSERT_GT(invoice, 0);
    EXPECT_EQ(layout->QuotedColumn(QStringLiteral("Laskuno")), layout->quotedColumns.at(invoice));
    EXPECT_EQ(layout->QuotedColumn(QStringLiteral("LASKUNO")), layout->quotedColumns.at(invoice));
    for (const char* misspelt : {"Laskunro", "", "Tosite "}) {
        SCOPED_TRACE(misspelt);
        try {
            layout->QuotedColumn(QString::fromLatin1(misspelt));
            ADD_FAILURE() << "no error";
        } catch (const store::StoreError& error) {
            EXPECT_EQ(error.code(), store::ErrorCode::UnknownField);
        }
    }
}

// One workstation: a stored payment changed in the editor goes through the
// check a new one goes through. Switched to an invoice that has another
// unposted payment it is refused and stays exactly as it was; switched to an
// open invoice, or changed on its own invoice, it is stored; and the posting
// that follows has nothing to refuse.
TEST_F(PaymentPostingTest, AChangedPaymentIsCheckedAsANewOneAndARefusalLeavesItAsItWas) {
    const std::int32_t first = Invoice(2);
    const std::int32_t second = Invoice(3);
    const std::int32_t third = Invoice(1);
    const InvoicePaymentRecord firstPayment = Enter(first);
    const InvoicePaymentRecord changing = Enter(second);
    EXPECT_TRUE(HasUnpostedPayment(second, db()));
    EXPECT_FALSE(HasUnpostedPayment(second, db(), changing.Tosite)); // not against itself
    EXPECT_TRUE(HasUnpostedPayment(first, db(), changing.Tosite));

    struct Case {
        const char* name;
        std::int32_t invoice;
        std::int32_t bookingDate;
        bool stored;
    };
    const Case cases[] = {
        {"to the invoice of the other payment", first, NetDate(), false},
        {"to an open invoice without one", third, NetDate(), true},
        {"on its own invoice", third, NetDate() + 3, true},
    };
    TDB1ALaskmaks editing(db(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldForChange(editing, changing.Tosite);
        InvoicePaymentRecord changed = FilledOver(c.invoice, changing.Tosite, db());
        changed.Kirjauspaiva = c.bookingDate;
        const std::vector<QString> before = Entries();
        presenter.clear();
        StoredPayments stored;
        ASSERT_EQ(StoreChangedUnpostedPayment(changed, *editing.VEKTable, stored, db(), &database()), 0);
        EXPECT_EQ(presenter.count(), 0);
        EXPECT_TRUE(stored.closed.empty());
        if (!c.stored) {
            EXPECT_EQ(stored.stored, 0);
            EXPECT_EQ(stored.refused, std::vector<std::int32_t>{c.invoice});
            EXPECT_EQ(Entries(), before);
            // Still in edit, for the user to put right or cancel.
            EXPECT_EQ(editing.VEKTable->State(), store::CursorState::Edit);
            editing.VEKTable->Cancel();
            continue;
        }
        EXPECT_EQ(stored.stored, 1);
        EXPECT_TRUE(stored.refused.empty());
        EXPECT_EQ(editing.VEKTable->State(), store::CursorState::Browse);
        TDB1ALaskmaks entries(db(), true);
        ASSERT_TRUE(entries.LocateInt(QStringLiteral("Tosite"), changing.Tosite));
        InvoicePaymentRecord read;
        ASSERT_EQ(entries.ReadPaymentRecord(&read, 0), 0);
        EXPECT_EQ(read.Laskuno, c.invoice);
        EXPECT_EQ(read.Kirjauspaiva, c.bookingDate);
        EXPECT_EQ(Entries().size(), 2u);
    }
    EXPECT_FALSE(HasUnpostedPayment(second, db()));

    presenter.clear();
    PaymentPosting posting(db(), &database());
    ASSERT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
    EXPECT_EQ(posting.Posted(), 2);
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(Receivable(first, SalesState::kPaid).Lasku, first);
    EXPECT_EQ(Receivable(third, SalesState::kPaid).Lasku, third);
    EXPECT_EQ(Receivable(second, SalesState::kReceivables).Lasku, second);
    (void)firstPayment;
}

// Two workstations: this one has a stored payment open in the editor and
// switches it to another open invoice, for which the other copy meanwhile
// enters a payment (and posts it). The change is refused with the reason,
// the stored payment stays as it was, and afterwards a posting run finds
// nothing that blocks it.
TEST_F(PaymentPostingTest, AChangedPaymentSwitchedToAnInvoiceAnotherCopyEntersMeanwhileIsRefused) {
    Entries();
    Received();
    Claims();
    struct Case {
        const char* name;
        bool posts;
        const char* said; // by the other copy
    };
    // Posting, the other copy meets the row held here as held.
    const Case cases[] = {{"entered", false, "done 1 0 0"}, {"entered and posted", true, "done 1 1 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t kept = Invoice(2);
        const std::int32_t wanted = Invoice(1);
        const double wantedSum = Receivable(wanted, SalesState::kReceivables).Laskusumma;
        const InvoicePaymentRecord payment = Enter(kept);
        const QString storedRow = Entries().front();
        TDB1ALaskmaks editing(db(), true);
        HoldForChange(editing, payment.Tosite);
        const InvoicePaymentRecord changed = FilledOver(wanted, payment.Tosite, db());
        {
            SecondCopy other("PaymentPostingCopies.ChildEntersAndPostsPayments",
                             QMap<QString, QString>{{"dir", store.path()},
                                                    {"user", QStringLiteral("TOINEN")},
                                                    {"invoices", QString::number(wanted)},
                                                    {"post", c.posts ? "1" : "0"},
                                                    {"date", QString::number(NetDate())}});
            other.Expect("ready");
            other.Say("go");
            EXPECT_EQ(other.Hear(), QString::fromLatin1(c.said)) << other.Errors().toStdString();
            EXPECT_EQ(other.Finish(), 0) << other.Errors().toStdString();
        }
        presenter.clear();
        StoredPayments stored;
        ASSERT_EQ(StoreChangedUnpostedPayment(changed, *editing.VEKTable, stored, db(), &database()), 0);
        EXPECT_EQ(stored.stored, 0);
        if (c.posts) {
            EXPECT_TRUE(stored.refused.empty());
            ASSERT_EQ(stored.closed.size(), 1u);
            EXPECT_EQ(
                InvoiceClosureText(wanted, stored.closed[0].closure),
                QStringLiteral("Lasku %1 on jo maksettu toisella työasemalla. Suoritusta ei tallennettu.").arg(wanted));
        } else {
            EXPECT_EQ(stored.refused, std::vector<std::int32_t>{wanted});
            EXPECT_TRUE(stored.closed.empty());
        }
        EXPECT_EQ(presenter.count(), 0);
        const std::vector<QString> entries = Entries();
        EXPECT_NE(std::find(entries.begin(), entries.end(), storedRow), entries.end());
        EXPECT_EQ(entries.size(), c.posts ? 1u : 2u);
        editing.VEKTable->Cancel();

        presenter.clear();
        PaymentPosting posting(db(), &database());
        ASSERT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
        EXPECT_EQ(presenter.count(), 0);
        EXPECT_TRUE(Entries().empty());
        EXPECT_EQ(ReceivedRowsOf(db(), wanted), 1);
        EXPECT_EQ(ReceivedRowsOf(db(), kept), 1);
        EXPECT_EQ(Receivable(wanted, SalesState::kPaid).Lasku, wanted);
        EXPECT_EQ(Receivable(kept, SalesState::kPaid).Lasku, kept);
        EXPECT_GT(wantedSum, 0);
    }
    EXPECT_NEAR(Balance(), 0, 0.005);
}

// A running copy that posts the unposted payments one row at a time: on each
// "post" from the parent it posts the first row and stops, and tells
// "posted", its result and how many rows it posted. "end" ends it.
TEST(PaymentPostingCopies, ChildPostsOneRowAtATime) {
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    SalesCopy copy(SecondCopyArg("dir"), SecondCopyArg("user"));
    ScriptedPresenter presenter;
    SayToParent(QStringLiteral("ready"));
    while (HearFromParent() == QStringLiteral("post")) {
        try {
            PaymentPosting posting(copy.older.get(), &copy.database);
            int taken = 0;
            posting.SetBeforeRow([&](std::int32_t) { return taken++ == 0; });
            const int result = posting.PostPayments();
            SayToParent(QStringLiteral("posted %1 %2").arg(result).arg(posting.Posted()));
        } catch (const std::exception& error) {
            SayToParent(QStringLiteral("failed %1").arg(QString::fromUtf8(error.what())));
            return;
        }
    }
}

// Two workstations post at once: the other copy posts rows that this run has
// already listed. Those are no failures: this run posts the others, and
// names the invoices the other posted in one notice at the end, with no box
// of each row's own.
TEST_F(PaymentPostingTest, TwoCopiesPostingAtOnceNameWhatTheOtherPostedInOneNotice) {
    Entries();
    Received();
    Claims();
    std::vector<std::int32_t> invoices;
    for (int i = 0; i < 4; ++i) {
        invoices.push_back(Invoice(1 + i % 2));
        Enter(invoices.back());
    }
    SecondCopy other("PaymentPostingCopies.ChildPostsOneRowAtATime",
                     QMap<QString, QString>{{"dir", store.path()}, {"user", QStringLiteral("TOINEN")}});
    other.Expect("ready");
    presenter.clear();
    PaymentPosting posting(db(), &database());
    int met = 0;
    // The other copy posts the first and the third row just after this run
    // has chosen it.
    posting.SetBeforeRow([&](std::int32_t) {
        if (met++ % 2 == 0) {
            other.Say("post");
            EXPECT_EQ(other.Hear(), QStringLiteral("posted 0 1")) << other.Errors().toStdString();
        }
        return true;
    });
    EXPECT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
    other.Say("end");
    EXPECT_EQ(other.Finish(), 0) << other.Errors().toStdString();
    EXPECT_EQ(met, 4);
    EXPECT_EQ(posting.Posted(), 2);
    EXPECT_EQ(posting.Failure(), QString());
    EXPECT_EQ(posting.PostedElsewhere(), (std::vector<std::int32_t>{invoices[0], invoices[2]}));
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Laskujen %1, %2 suoritukset on jo kirjattu "
                                                                     "toisella työasemalla.")
                                                          .arg(invoices[0])
                                                          .arg(invoices[2])});
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Ilmoitus"));
    EXPECT_TRUE(Entries().empty());
    for (const std::int32_t invoice : invoices) {
        EXPECT_EQ(ReceivedRowsOf(db(), invoice), 1) << invoice;
        EXPECT_EQ(Receivable(invoice, SalesState::kPaid).Lasku, invoice);
    }
    EXPECT_NEAR(Balance(), 0, 0.005);
}

TEST(PaymentPostingNotice, NamesOneInvoiceOrSeveral) {
    EXPECT_EQ(PostedElsewhereText({}), QString());
    EXPECT_EQ(PostedElsewhereText({7001}), QStringLiteral("Laskun 7001 suoritus on jo kirjattu toisella työasemalla."));
    EXPECT_EQ(PostedElsewhereText({7001, 7003, 7004}),
              QStringLiteral("Laskujen 7001, 7003, 7004 suoritukset on jo kirjattu toisella työasemalla."));
}

} // namespace
} // namespace orvel::test
