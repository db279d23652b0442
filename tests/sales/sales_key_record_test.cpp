/*
 * PrepareKeyRecord fills an order's key record from its header, rows and customers for the stage
 * the document is moving to, and these tests check the result field by field. A key with a list
 * number belongs to a stored document and keeps that number; a key with Lista 0 gets one from the
 * ListNumbers callback. The target stage decides the index, the date, the invoice kind and whether
 * a payment reference is made. The sum is kept in euros.
 */
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_staff.h"
#include "sales/model/sales_order.h"
#include "tests/sales/sales_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orvel {
namespace {

using SalesKey = test::SalesFixture;

// Stages indexed by date add this offset to the day number: 45990 becomes 45990 + 693594 = 739584.
constexpr std::int32_t kYearOne = 693594;

// A stored euro invoice of 100.00 for a customer invoiced twice a month.
void FillStoredOrder(BC1Myyntila& order) {
    order.Myyntilista = 77;
    order.Key.Lista = 77;
    order.Toimpaiva = 46000;
    order.Lahnumero = 55;
    order.Laskunumero = 1234;
    order.Laskupaiva = 46001;
    order.Nettopaiva = 46014;
    order.Laskuasnum = 1001;
    order.Toimasnum = 1002;
    order.Laskunimi = QStringLiteral("Äänekosken Sähkö Oy");
    order.Toimnimi = QStringLiteral("Työmaa");
    order.Tilausyht = 100;
    order.InvoicingCustomer->RecordId = 501;
    order.InvoicingCustomer->KAUSILASKUTUS = 2;
    order.DeliveryCustomer->RecordId = 502;
    order.Salesperson->RecordId = 7;
    order.Key.Huomautuksia = 2;
    // An invoice returned from receivables, once invoiced monthly.
    order.Key.Toiminta = SalesKeyFlags::kReturnedInvoice | 0x01;
    // Index and date start with values that fit no stage, so a target that sets them is easy to
    // tell from one that leaves them alone, as 999 does.
    order.Key.Index = 123;
    order.Key.Tilapaiva = 456;
}

// What the index holds depends on the target: a date for 10 to 40 and 60, the customer's id for
// 50, the list number for 70 and 100, the invoice number for 200 and 210. Targets 10 and 20 use
// the product row's date, 45990, passing over the row without a date and the comment's 45000. The
// other dates come from the header: Nettopaiva for 200, Laskupaiva for 210, Toimpaiva for the rest
// except 999, which keeps what it had.
TEST_F(SalesKey, EveryTargetStage) {
    struct Case {
        int target;
        std::int32_t index, tilapaiva;
        std::int16_t laskulaji;
        bool reference;
        std::int16_t periodicBits;
    };
    // The last column shows the periodic invoicing bits. Up to stage 40 they follow the customer,
    // whose KAUSILASKUTUS of 2 gives 0x04 in place of the old 0x01. From 50 on the old bit stays.
    const Case cases[] = {
        {10, 45990 + kYearOne, 45990, 0, false, 0x04},
        {20, 45990 + kYearOne, 45990, 0, false, 0x04},
        {30, 46000 + kYearOne, 46000, 0, false, 0x04},
        {40, 46000 + kYearOne, 46000, 0, false, 0x04},
        {50, 501, 46000, 0, false, 0x01},
        {60, 46000 + kYearOne, 46000, 0, false, 0x01},
        {70, 77, 46000, 0, false, 0x01},
        {100, 77, 46000, 0, false, 0x01},
        {200, 1234, 46014, 0, true, 0x01},
        {210, 1234, 46001, 1, true, 0x01},
        {999, 123, 456, 0, true, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        BC1Myyntila order;
        FillStoredOrder(order);
        AddRow(order, 0, 240, 10, 1).Paiva = 45990;
        AddRow(order, 0, 240, 10, 1).Paiva = 0;
        AddComment(order, QStringLiteral("vanha")).Paiva = 45000; // comment rows have no date of their own
        order.EuroPurchasePrices = 0;
        int taken = 0;
        // The callback counts its calls and returns a non-zero code, so an unwanted call would
        // also show as a failed PrepareKeyRecord.
        order.ListNumbers = [&taken](std::int32_t&) { return ++taken; };

        ASSERT_EQ(order.PrepareKeyRecord(30, c.target), 0);
        EXPECT_EQ(taken, 0) << "a stored document keeps its list number";
        const SalesKeyRecord& key = order.Key;
        EXPECT_EQ(key.Index, c.index);
        EXPECT_EQ(key.Tilapaiva, c.tilapaiva);
        EXPECT_EQ(key.Lista, 77);
        EXPECT_EQ(key.Lahete, 55);
        EXPECT_EQ(key.Lasku, 1234);
        EXPECT_EQ(key.LaskuasID, 501);
        EXPECT_EQ(key.ToimasID, 502);
        EXPECT_EQ(KeyLaskunimi(key), "Äänekosken Sähkö Oy");
        EXPECT_EQ(KeyToimnimi(key), "Työmaa");
        EXPECT_EQ(key.Laskupaiva, 46001);
        EXPECT_EQ(key.Laskusumma, 100);
        EXPECT_EQ(key.Laskulaji, c.laskulaji);
        EXPECT_EQ(key.Laskuasnum, 1001);
        EXPECT_EQ(key.Toimasnum, 1002);
        EXPECT_EQ(key.MyyjaID, 7);
        EXPECT_EQ(key.Huomautuksia, 2);
        // The reference is invoice number 1234 with a check digit, filled with zeros to seven
        // digits. The weights 7, 3, 1 from the right give 28 + 9 + 2 + 7 = 46, and 4 more reach
        // the next ten.
        EXPECT_EQ(KeyPankkiviite(key), c.reference ? QStringLiteral("0012344") : QString());
        EXPECT_EQ(key.Toiminta, SalesKeyFlags::kReturnedInvoice | SalesKeyFlags::kSumInEuros |
                                    SalesKeyFlags::kEuroPurchasePrices | c.periodicBits);
        EXPECT_EQ(order.EuroPurchasePrices, 1);
    }
}

TEST_F(SalesKey, ANewDocumentTakesAListNumber) {
    BC1Myyntila order;
    FillStoredOrder(order);
    order.Key.Lista = 0;
    order.Key.Huomautuksia = 3;
    order.Valuutta = QStringLiteral("USD");
    order.Laskutuskurssi = 5.0;
    // The sum is converted through the rate: -59.4573 * 5 / 5.94573 = -50.
    order.Tilausyht = -59.4573;
    order.ListNumbers = [](std::int32_t& value) {
        value = 4711;
        return 0;
    };
    ASSERT_EQ(order.PrepareKeyRecord(0, 30), 0);
    EXPECT_EQ(order.Key.Lista, 4711);
    // A new document starts without the 3 that was set above; a stored one keeps its value.
    EXPECT_EQ(order.Key.Huomautuksia, 0);
    EXPECT_NEAR(order.Key.Laskusumma, -50, 1e-9);
    EXPECT_EQ(order.Key.Laskulaji, 2) << "a negative new document is a credit";
    EXPECT_NE(order.Key.Toiminta & SalesKeyFlags::kSumInEuros, 0);

    // The number series fails: its code comes back and the key stays as it was.
    BC1Myyntila failing;
    FillStoredOrder(failing);
    failing.Key.Lista = 0;
    failing.ListNumbers = [](std::int32_t&) { return 3; };
    const SalesKeyRecord before = failing.Key;
    EXPECT_EQ(failing.PrepareKeyRecord(0, 30), 3);
    // The whole record is compared, so no field may be changed before the number has been taken.
    EXPECT_EQ(std::memcmp(&before, &failing.Key, sizeof before), 0);
}

TEST_F(SalesKey, InvoiceKindAndReference) {
    struct Case {
        const char* what;
        std::int16_t kindBefore;
        double total;
        std::uint8_t credit, interest, referenceNow;
        int target;
        std::int16_t kind;
        bool reference;
    };
    // Kinds 0 and 2 follow the sign of the total, but a credit note is kind 2 even with a positive
    // sum. Kinds 4 and 5 stay whatever the sign. An interest invoice becomes 3 in receivables, yet
    // 1 when it goes straight to 210, as other invoices do there.
    const Case cases[] = {
        {"credit note with a positive sum", 0, 10, 1, 0, 0, 40, 2, false},
        {"debit turns credit by its sum", 0, -10, 0, 0, 0, 40, 2, false},
        {"credit turns debit by its sum", 2, 10, 0, 0, 0, 40, 0, false},
        {"interest invoice into receivables", 0, 10, 0, 1, 0, 200, 3, true},
        {"interest invoice paid at once", 0, 10, 0, 1, 0, 210, 1, true},
        {"fully credited kind stays", 4, -10, 0, 0, 0, 40, 4, false},
        {"warranty delivery stays", 5, 10, 0, 0, 0, 30, 5, false},
        {"reference asked for now", 0, 10, 0, 0, 1, 30, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BC1Myyntila order;
        FillStoredOrder(order);
        order.Key.Laskulaji = c.kindBefore;
        order.Tilausyht = c.total;
        order.CreditNote = c.credit;
        order.InterestInvoice = c.interest;
        order.MakePaymentReferenceNow = c.referenceNow;
        // An old reference is put in first, so the cases without a reference prove that it is
        // cleared and the others that it is replaced.
        SetKeyPankkiviite(order.Key, QStringLiteral("99999"));
        ASSERT_EQ(order.PrepareKeyRecord(30, c.target), 0);
        EXPECT_EQ(order.Key.Laskulaji, c.kind);
        EXPECT_EQ(KeyPankkiviite(order.Key), c.reference ? QStringLiteral("0012344") : QString());
    }

    BC1Myyntila longName;
    FillStoredOrder(longName);
    // Names are cut to 30 characters. The second name is only one character too long, which tests
    // the limit itself.
    longName.Laskunimi = QString(40, QLatin1Char('n'));
    longName.Toimnimi = QString(31, QLatin1Char('t'));
    ASSERT_EQ(longName.PrepareKeyRecord(30, 30), 0);
    EXPECT_EQ(KeyLaskunimi(longName.Key), QString(30, QLatin1Char('n')));
    EXPECT_EQ(KeyToimnimi(longName.Key), QString(30, QLatin1Char('t')));
}

} // namespace
} // namespace orvel
