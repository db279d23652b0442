/*
 * Drives the entry of one invoice payment the way a form would: an invoice is loaded, the payment
 * date and the paid amount are left in turn, and the entry splits the amount into receivable, cash
 * discount, payment difference and open amount. Questions that come up on the way are answered
 * from a script, and their texts are compared word for word. Later tests correct single entries by
 * hand, run the checks made before saving, and carry the result through the stored record and
 * back. Sums are whole cents inside the entry, while the record holds them as doubles in euros.
 */
#include "sales/payments/payment_entry.h"

#include "core/message_presenter.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orvel::test {
namespace {

// Both dates count from day 45000: 30 net days give 45030 and 14 cash days give 45014, matching
// the terms in HundredEuroInvoice.
constexpr std::int32_t kNetDate = 45030;
constexpr std::int32_t kCashDate = 45014;

// Invoice 100.00 of an order of 100.00; with terms the cash discount is 2 %
// until kCashDate.
PaymentInvoice HundredEuroInvoice(bool cashTerms) {
    PaymentInvoice invoice;
    invoice.invoiceNumber = 7001;
    invoice.list = 301;
    invoice.customerId = 501;
    invoice.customerName = QStringLiteral("Asiakas Oy");
    invoice.reference = QStringLiteral("0070016");
    invoice.invoiceSum = 10000;
    // The cash discount is worked out from this sum and not from invoiceSum. A test that changes
    // only one of the two gets a discount that does not match the invoice.
    invoice.orderTotal = 10000;
    invoice.netDate = kNetDate;
    invoice.penaltyPercent = 10;
    invoice.netDays = 30;
    // Without terms the cash fields keep their defaults, and any shortfall is then asked about in
    // full.
    if (cashTerms) {
        invoice.cashDate = kCashDate;
        invoice.cashDays = 14;
        invoice.cashPercent = 2;
    }
    return invoice;
}

// One payment with the answers to give and the split expected. The receivable has the opposite
// sign to the paid amount, so in a balanced row paid + cash discount + receivable - payment
// difference is 0: 9800 + 200 - 10000 - 0.
struct SplitCase {
    const char* name;
    bool cashTerms;
    PaymentEntryMode mode;
    std::int32_t paymentDate;
    Cents paid;
    // Answers are used in order, one for each question, so this list has to be as long as
    // questions.
    std::vector<int> answers;
    std::vector<QString> questions; // whole texts, in order
    Cents receivable;
    Cents cashDiscount;
    Cents paymentDifference;
    // What remains of the invoice: invoice sum plus the negative receivable, such as 10000 - 9700
    // = 300.
    Cents open;
};

TEST(PaymentEntryTest, SplitsThePaidAmountAsTheTermsAndAnswersSay) {
    // The 3 days are the distance from kCashDate to the payment date kCashDate + 3 used in the
    // late cases.
    const QString late3 = QStringLiteral("Asiakas ottanut kassa-alennuksen\n3 pv liian myöhään\nHyväksytäänkö ?");
    // 97.00 paid leaves 3.00 missing where the terms allow 2.00, so 1.00 is too much.
    const QString excess1 = QStringLiteral("Asiakas ottanut kassa-alennusta\n     1.00 liikaa\nHyväksytäänkö ?");
    // Asked when the invoice has no cash terms: 100.00 less 95.00 paid leaves 5.00.
    const QString short5 = QStringLiteral("Asiakas suorittanut\n     5.00\nliian vähän\nHyväksytäänkö kassa-alennus ?");
    // A refused discount books only what was paid and leaves the whole shortfall open, even the
    // part the terms would have allowed: 9700 refused leaves 300, not 100. An accepted one closes
    // the invoice. In SettlementFile mode nothing is asked, and the difference goes to the cash
    // discount with its sign, so 10100 paid gives -100.
    const std::vector<SplitCase> cases = {
        {"on time with discount", true, PaymentEntryMode::Hand, kCashDate, 9800, {}, {}, -10000, 200, 0, 0},
        {"paid in full", true, PaymentEntryMode::Hand, kCashDate, 10000, {}, {}, -10000, 0, 0, 0},
        {"late discount refused",
         true,
         PaymentEntryMode::Hand,
         kCashDate + 3,
         9800,
         {kResultNo},
         {late3},
         -9800,
         0,
         0,
         200},
        {"late discount accepted",
         true,
         PaymentEntryMode::Hand,
         kCashDate + 3,
         9800,
         {kResultYes},
         {late3},
         -10000,
         200,
         0,
         0},
        {"too much discount accepted",
         true,
         PaymentEntryMode::Hand,
         kCashDate,
         9700,
         {kResultYes},
         {excess1},
         -10000,
         300,
         0,
         0},
        {"too much discount refused",
         true,
         PaymentEntryMode::Hand,
         kCashDate,
         9700,
         {kResultNo},
         {excess1},
         -9700,
         0,
         0,
         300},
        {"late and too much: both asked",
         true,
         PaymentEntryMode::Hand,
         kCashDate + 3,
         9700,
         {kResultYes, kResultYes},
         {late3, excess1},
         -10000,
         300,
         0,
         0},
        {"late refused asks nothing more",
         true,
         PaymentEntryMode::Hand,
         kCashDate + 3,
         9700,
         {kResultNo},
         {late3},
         -9700,
         0,
         0,
         300},
        {"shortfall taken as discount",
         false,
         PaymentEntryMode::Hand,
         kNetDate,
         9500,
         {kResultYes},
         {short5},
         -10000,
         500,
         0,
         0},
        {"shortfall left open", false, PaymentEntryMode::Hand, kNetDate, 9500, {kResultNo}, {short5}, -9500, 0, 0, 500},
        {"excess payment", false, PaymentEntryMode::Hand, kNetDate, 11000, {}, {}, -10000, 0, 1000, 0},
        {"excess with terms", true, PaymentEntryMode::Hand, kCashDate, 11000, {}, {}, -10000, 0, 1000, 0},
        {"settlement file books a shortfall unasked",
         false,
         PaymentEntryMode::SettlementFile,
         kNetDate,
         9500,
         {},
         {},
         -10000,
         500,
         0,
         0},
        {"settlement file books an excess as negative discount",
         false,
         PaymentEntryMode::SettlementFile,
         kNetDate,
         10100,
         {},
         {},
         -10000,
         -100,
         0,
         0},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is handed no presenter, yet its questions arrive here, so this object must
        // exist before the first call that may ask. A new one for each case keeps answers from
        // leaking into the next.
        ScriptedPresenter presenter;
        for (int answer : c.answers)
            presenter.Answer(answer);
        PaymentEntry entry(c.mode);
        entry.LoadInvoice(HundredEuroInvoice(c.cashTerms));
        // The date has to be known before the paid amount is left, because the split depends on
        // whether the discount is late. The second argument is the number of late days allowed
        // without interest.
        entry.LeavePaymentDate(c.paymentDate, 0);
        entry.LeavePaid(c.paid);
        EXPECT_EQ(presenter.texts(), c.questions);
        // An answer left over would mean that an expected question was never asked.
        EXPECT_EQ(presenter.pending(), 0);
        EXPECT_EQ(entry.Receivable(), c.receivable);
        EXPECT_EQ(entry.CashDiscount(), c.cashDiscount);
        EXPECT_EQ(entry.PaymentDifference(), c.paymentDifference);
        EXPECT_EQ(entry.Open(), c.open);
        // Holds for each way of splitting: whatever the answers, the entries balance.
        EXPECT_EQ(entry.EntriesDifference(), 0);
    }
}

TEST(PaymentEntryTest, TheCashDiscountOfTheTermsIsRoundedToTheCent) {
    // The discount that does not come out even: 2 % of 123.45 is 2.469.
    struct Case {
        Cents orderTotal;
        double percent;
        Cents discount;
    };
    // 3 % of 123.45 is 3.7035 and goes down to 370, 0.5 % of 100.50 is 0.5025 and gives 50. A
    // negative total rounds away from zero like its positive twin, -2.469 to -247.
    const Case cases[] = {{12345, 2, 247}, {12345, 3, 370}, {10050, 0.5, 50}, {-12345, 2, -247}};
    for (const Case& c : cases) {
        PaymentInvoice invoice = HundredEuroInvoice(true);
        // Only the order total changes; the invoice sum stays at 100.00 and does not affect the
        // result.
        invoice.orderTotal = c.orderTotal;
        invoice.cashPercent = c.percent;
        PaymentEntry entry;
        entry.LoadInvoice(invoice);
        EXPECT_EQ(entry.ComputedCashDiscount(), c.discount) << c.orderTotal << " at " << c.percent << " %";
    }
}

// Splitting again on an unchanged amount would repeat the question and overwrite entries corrected
// by hand since then.
TEST(PaymentEntryTest, SplitsAgainOnlyWhenThePaidAmountChanges) {
    ScriptedPresenter presenter;
    PaymentEntry entry;
    entry.LoadInvoice(HundredEuroInvoice(false));
    entry.LeavePaymentDate(kNetDate, 0);
    // Refusing the discount leaves receivable -9500 and 500 open, which the lines below then
    // correct by hand.
    presenter.Answer(kResultNo);
    entry.LeavePaid(9500);
    ASSERT_EQ(presenter.count(), 1);
    entry.LeavePaid(9500); // left again unchanged: no second question
    EXPECT_EQ(presenter.count(), 1);
    // The 500 typed here does not move the receivable by itself. ComputeReceivable does that:
    // -(9500 + 500) = -10000.
    entry.LeaveEntry(PaymentEntry::Entry::CashDiscount, 500);
    entry.ComputeReceivable(); // F2: the receivable that balances the entries
    EXPECT_EQ(entry.Receivable(), -10000);
    EXPECT_EQ(entry.Open(), 0);
    EXPECT_EQ(entry.EntriesDifference(), 0);
}

TEST(PaymentEntryTest, ExcessMovedToAnotherAccountClearsThePaymentDifference) {
    PaymentEntry entry;
    entry.LoadInvoice(HundredEuroInvoice(false));
    entry.LeavePaymentDate(kNetDate, 0);
    entry.LeavePaid(11000);
    ASSERT_EQ(entry.PaymentDifference(), 1000);
    // The other sum takes the excess with a negative sign: 11000 - 10000 - 1000 leaves no payment
    // difference.
    entry.LeaveEntry(PaymentEntry::Entry::OtherSum, -1000);
    EXPECT_EQ(entry.PaymentDifference(), 0);
    EXPECT_EQ(entry.EntriesDifference(), 0);
    // A receivable typed beyond the invoice is cut to the invoice.
    entry.LeaveEntry(PaymentEntry::Entry::Receivable, -12000);
    EXPECT_EQ(entry.Receivable(), -10000);
}

// Late days are counted from the day after the net date, so payment on net date + 11 is 10 days
// late. The allowed days lower the interest but not the number of late days.
TEST(PaymentEntryTest, LateInterestAfterTheAllowedDelay) {
    struct Case {
        std::int32_t paymentDate;
        int allowed;
        Cents invoiceSum;
        int lateDays;
        Cents interest;
    };
    // With 4 of 10 days allowed, interest runs for 6: 365.00 x 10 % x 6 / 365 = 0.60. An early
    // payment gives 0 days and not a negative count.
    const Case cases[] = {
        {kNetDate + 11, 0, 36500, 10, 100},                                 // 10 days of 10 % on 365.00
        {kNetDate + 11, 10, 36500, 10, 0},                                  // all ten days allowed
        {kNetDate + 11, 4, 36500, 10, 60},  {kNetDate + 1, 0, 36500, 0, 0}, // the day after the net date is not late
        {kNetDate - 5, 0, 36500, 0, 0},     {kNetDate + 31, 0, 12345, 30, 101}, // 123.45 x 10 % x 30 / 365 = 1.0147
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paymentDate - kNetDate);
        PaymentInvoice invoice = HundredEuroInvoice(false);
        invoice.invoiceSum = c.invoiceSum;
        PaymentEntry entry;
        entry.LoadInvoice(invoice);
        entry.LeavePaymentDate(c.paymentDate, c.allowed);
        EXPECT_EQ(entry.LateDays(), c.lateDays);
        EXPECT_EQ(entry.InterestClaim(), c.interest);
        // No booking date was set, so it takes the payment date.
        EXPECT_EQ(entry.BookingDate(), c.paymentDate);
    }
}

// A booking date later than the payment stays as it is; one that would fall before the payment
// moves up to it.
TEST(PaymentEntryTest, BookingDateFollowsOnlyAnEarlierOrMissingOne) {
    PaymentEntry entry;
    entry.LoadInvoice(HundredEuroInvoice(false));
    entry.SetBookingDate(kNetDate + 20);
    entry.LeavePaymentDate(kNetDate, 0);
    EXPECT_EQ(entry.BookingDate(), kNetDate + 20);
    entry.LeavePaymentDate(kNetDate + 25, 0);
    EXPECT_EQ(entry.BookingDate(), kNetDate + 25);
}

// Spaces are removed first, then the text is filled with zeros from the left or cut from the left
// to the length of the mode.
TEST(PaymentEntryTest, NormalisesTheReferenceToTheLengthOfItsMode) {
    struct Case {
        const char* typed;
        int mode;
        const char* looked;
    };
    // The lengths are 7 for modes 0 and 2, 13 for mode 1, 14 for mode 4 and 20 for modes 3 and 5.
    // Mode 6 has no fixed length and only loses its spaces. An empty text is still filled, so mode
    // 0 turns it into seven zeros.
    const Case cases[] = {
        {"123", 0, "0000123"},
        {" 123 ", 2, "0000123"},
        {"123", 1, "0000000000123"},
        {"12345678", 0, "2345678"}, // longer texts lose characters from the left
        {"RF123", 3, "000000000000000RF123"},
        {"55", 4, "00000000000055"},
        {"9", 5, "00000000000000000009"},
        {"123", 6, "123"},
        {"", 0, "0000000"},
        {"10 00000 00010", 1, "0100000000010"}, // as printed on the invoice, in groups of five
        {"RF18 5390 0754 7034", 6, "RF18539007547034"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalisedPaymentReference(QString::fromUtf8(c.typed), c.mode), QString::fromUtf8(c.looked))
            << c.typed << " mode " << c.mode;
}

TEST(PaymentEntryTest, ReferenceFormsKeepTheSignificantDigits) {
    const QStringList forms = PaymentReferenceForms(QStringLiteral(" 000123 "));
    // One form for each length from the 3 significant digits up to 20, shortest first: 20 - 3 + 1
    // = 18.
    ASSERT_EQ(forms.size(), 18);
    EXPECT_EQ(forms.front(), QStringLiteral("123"));
    EXPECT_TRUE(forms.contains(QStringLiteral("0000123")));
    EXPECT_EQ(forms.back(), QStringLiteral("00000000000000000123"));
    EXPECT_EQ(PaymentReferenceForms(QStringLiteral("00000000100000000010")).front(), QStringLiteral("100000000010"));
    EXPECT_EQ(PaymentReferenceForms(QStringLiteral("10 00000 00010")).front(), QStringLiteral("100000000010"));
    // No forms come from an empty text, from zeros alone, from letters or hyphens, or from 21
    // digits, one more than the longest form.
    for (const char* none : {"", "0000", "RF123", "12-34", "123456789012345678901"})
        EXPECT_TRUE(PaymentReferenceForms(QString::fromLatin1(none)).isEmpty()) << none;
}

TEST(PaymentEntryTest, SaveChecksRefuseWithTheirMessages) {
    struct Case {
        const char* name;
        std::optional<std::int16_t> kind;
        Cents paid;
        Cents extraOther;
        bool alreadyEntered;
        int result;
        QString message;
    };
    // In the first case the entries balance, so only the other payment can stop the save. In the
    // second the extra 500 makes the sum 10000 + 500 - 10000 = 500 instead of 0.
    const std::vector<Case> cases = {
        {"another unposted payment", {}, 10000, 0, true, 32, QStringLiteral("Laskulla on jo vienti !!!")},
        {"entries do not balance", {}, 10000, 500, false, 30, QStringLiteral("Vientien erotus oltava nolla !!!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPresenter presenter;
        PaymentEntry entry;
        entry.LoadInvoice(HundredEuroInvoice(false));
        entry.LeavePaymentDate(kNetDate, 0);
        entry.LeavePaid(c.paid);
        if (c.extraOther != 0) {
            // Typed into the other sum and not balanced by the receivable.
            entry.LeaveEntry(PaymentEntry::Entry::OtherSum, c.extraOther);
        }
        EXPECT_EQ(entry.CheckSave(c.alreadyEntered, 0), c.result);
        if (c.message.isEmpty()) {
            EXPECT_EQ(presenter.count(), 0);
        } else {
            ASSERT_EQ(presenter.count(), 1);
            EXPECT_EQ(presenter.last().text, c.message);
            EXPECT_EQ(presenter.last().caption, QStringLiteral("Virhe"));
        }
    }
}

TEST(PaymentEntryTest, OpenAmountOfTheWrongSignIsRefused) {
    // Rows stored before: the entry cuts a receivable beyond the invoice, so
    // only a stored row can carry such an open amount.
    struct Case {
        std::int16_t kind;
        double invoiceSum;
        double receivable;
        int result;
        QString message;
    };
    // The sign that is refused depends on the kind. Kind 0 leaves 100 - 150 = -50 and is refused
    // as negative, kind 2 leaves -100 + 150 = 50 and is refused as positive.
    const Case cases[] = {
        {0, 100, -150, 31, QStringLiteral("Avoimeksi jäävä summa ei voi olla negatiivinen !!!")},
        {2, -100, 150, 61, QStringLiteral("Avoimeksi jäävä summa ei voi olla positiivinen !!!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ScriptedPresenter presenter;
        InvoicePaymentRecord record;
        record.Laskuno = 7001;
        record.Laskusumma = c.invoiceSum;
        // Paid and receivable cancel out, so the balance check passes and the refusal comes from
        // the open amount.
        record.Maksettu = -c.receivable;
        record.Myyntisaatava = c.receivable;
        PaymentEntry entry;
        // Loading the record takes the stored receivable as it is, without the cut that LeaveEntry
        // makes.
        entry.LoadRecord(record, c.kind);
        EXPECT_EQ(entry.Open(), ToCents(c.invoiceSum + c.receivable));
        EXPECT_EQ(entry.CheckSave(false, 0), c.result);
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, c.message);
    }
}

TEST(PaymentEntryTest, SaveAsksAboutTheOpenAmountAndTheInterestClaim) {
    ScriptedPresenter presenter;
    PaymentEntry entry;
    entry.LoadInvoice(HundredEuroInvoice(true));
    presenter.Answer(kResultNo); // late discount refused
    entry.LeavePaymentDate(kCashDate + 3, 0);
    entry.LeavePaid(9800);
    ASSERT_EQ(entry.Open(), 200);
    // The texts are compared as a whole below, so the question already asked about the late
    // discount must not be among them.
    presenter.clear();
    presenter.Answer(kResultNo); // not left open: taken as cash discount
    // The save check changes the entry: answering no moves the open 200 to the cash discount and
    // raises the receivable from -9800 to -10000. A caller that shows these fields has to read
    // them again afterwards.
    EXPECT_EQ(entry.CheckSave(false, 0), 0);
    EXPECT_EQ(presenter.texts(),
              std::vector<QString>{QStringLiteral("Lasku jää avoimeksi summalle\n     2.00\nJää avoikmeksi ?")});
    EXPECT_EQ(entry.Open(), 0);
    EXPECT_EQ(entry.CashDiscount(), 200);
    EXPECT_EQ(entry.Receivable(), -10000);
    EXPECT_EQ(entry.EntriesDifference(), 0);

    PaymentInvoice lateInvoice = HundredEuroInvoice(false);
    // 10 late days at 10 % on 365.00 make a claim of exactly 1.00, the sum in the question.
    lateInvoice.invoiceSum = 36500;
    PaymentEntry late;
    late.LoadInvoice(lateInvoice);
    late.LeavePaymentDate(kNetDate + 11, 0);
    late.LeavePaid(36500);
    presenter.clear();
    presenter.Answer(kResultNo);
    EXPECT_EQ(late.CheckSave(false, 0), 0);
    EXPECT_EQ(presenter.texts(),
              std::vector<QString>{QStringLiteral("Muodostetaanko korkolasku summalle\n     1.00\nHyväksytäänkö ?")});
    EXPECT_EQ(late.InterestClaim(), 0);
    // Refusing the claim clears its sum but not the late days, which still reach the record.
    EXPECT_EQ(late.ToRecord().Korkopaivia, 10);
}

TEST(PaymentEntryTest, MandatoryFieldsAndAZeroReceivable) {
    ScriptedPresenter presenter;
    PaymentInvoice noReference = HundredEuroInvoice(false);
    noReference.reference.clear();
    PaymentEntry entry;
    entry.LoadInvoice(noReference);
    entry.LeavePaymentDate(kNetDate, 0);
    entry.LeavePaid(10000);
    // The amounts are complete and balanced, so the missing reference alone gives 5.
    EXPECT_EQ(entry.CheckSave(false, 0), 5);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Kaikkia pakollisia kenttiä ei ole täytetty !!!"));
    presenter.clear();
    // The second argument is the reference mode. With 6 the same entry passes without a reference
    // and without any message.
    EXPECT_EQ(entry.CheckSave(false, 6), 0); // references not in use
    EXPECT_EQ(presenter.count(), 0);

    PaymentEntry zero;
    zero.LoadInvoice(HundredEuroInvoice(false));
    zero.LeavePaymentDate(kNetDate, 0);
    zero.LeavePaid(10000);
    // The paid 100.00 is moved wholly to the other sum: 10000 + 0 - 10000 = 0. The entries
    // balance, the receivable is zero and the whole invoice stays open.
    zero.LeaveEntry(PaymentEntry::Entry::Receivable, 0);
    zero.LeaveEntry(PaymentEntry::Entry::OtherSum, -10000);
    ASSERT_EQ(zero.EntriesDifference(), 0);
    presenter.Answer({kResultYes, kResultNo}); // leave 100.00 open, then not really 0.00
    // Both questions are asked in this order, and a no to the second stops the save with 26.
    EXPECT_EQ(zero.CheckSave(false, 0), 26);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Onko maksettu summa\ntodella 0.00 ?"));
}

TEST(PaymentEntryTest, RecordKeepsEveryFieldAndCentsStayExact) {
    PaymentInvoice invoice = HundredEuroInvoice(true);
    // Becomes 30 cents here, so the tail of the double never enters the sums.
    invoice.invoiceSum = ToCents(0.1 + 0.2); // 0.30000000000000004
    invoice.orderTotal = invoice.invoiceSum;
    invoice.reminders = 2;
    PaymentEntry entry;
    entry.LoadInvoice(invoice);
    entry.voucher = 15;
    entry.account = 6;
    entry.otherDebitAccount = 1910;
    entry.LeavePaymentDate(kCashDate, 0);
    // Equals the whole invoice, so it counts as paid in full and no discount is taken, although
    // the date would allow one.
    entry.LeavePaid(30);
    const InvoicePaymentRecord record = entry.ToRecord();
    EXPECT_EQ(record.Avoimena, 0.0);
    // Compared exactly and not within a tolerance: the value has to come from -30 cents and not
    // from adding doubles.
    EXPECT_EQ(record.Myyntisaatava, -0.3);
    // The percent is stored in hundredths, so 2 % becomes 200.
    EXPECT_EQ(record.Kassapros, 200);
    EXPECT_EQ(record.Maksumuistutuksia, 2);
    EXPECT_EQ(record.Kassapaivia, 14);

    PaymentEntry again;
    // Loading and writing again must give the same fields. One that is missing on either side
    // would come back with its default value, so a new field needs a line in the checks below.
    again.LoadRecord(record, 0);
    const InvoicePaymentRecord back = again.ToRecord();
    EXPECT_EQ(back.Tosite, 15);
    EXPECT_STREQ(back.Pankkiviite, "0070016");
    EXPECT_STREQ(back.Asiakasnimi, "Asiakas Oy");
    EXPECT_EQ(back.Laskusumma, record.Laskusumma);
    EXPECT_EQ(back.Kassapaiva, kCashDate);
    EXPECT_EQ(back.Maksupaiva, kCashDate);
    EXPECT_EQ(back.Kirjauspaiva, kCashDate);
    EXPECT_EQ(back.Maksettu, 0.3);
    EXPECT_EQ(back.Pankkitili, 6);
    EXPECT_EQ(back.Muudebettili, 1910);
    EXPECT_EQ(back.Myyntisaatava, -0.3);
    EXPECT_EQ(back.Avoimena, 0.0);
    EXPECT_EQ(back.AsiakasID, 501);
    EXPECT_EQ(back.Myyntilista, 301);
    EXPECT_EQ(back.Kassapros, 200);
    EXPECT_EQ(back.Maksumuistutuksia, 2);
}

} // namespace
} // namespace orvel::test
