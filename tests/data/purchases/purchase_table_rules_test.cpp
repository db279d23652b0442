/*
 * Checks where a purchase is placed among the state tables, and how purchase and payment values
 * change on their way into a column and back. The key place tests only compute; most of the others
 * write a row, look at the stored field and then read the row into an object, since the two may
 * differ. Planned payments wait in one table and booked ones go to another, and the same object
 * passes from the first to the second. Purchases use the older store's tables, payments those of
 * database().
 */
#include "core/date_helpers.h"
#include "data/purchases/payment_business.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/payment_views.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <QDate>

namespace orvel {
namespace {

int PurchaseDay(int year, int month, int day) {
    return DateToDayNumber(QDate(year, month, day));
}

class PurchaseTableRules : public test::OlderFamilyTest {};

TEST(PurchaseKeyPlace, EachStateSortsItsRowsAsTheOrderSaveWritesThem) {
    // A date of 0 means that there is none. The last two fields are the expected place: the day to
    // sort by and the id that goes with it.
    struct Case {
        const char* what;
        int state;
        int toimpaiva, lahetepaiva, nettopaiva, earliestRow;
        int tilapaiva;
        std::int32_t ostotilaId;
    };
    const int may1 = PurchaseDay(2026, 5, 1);
    const int may5 = PurchaseDay(2026, 5, 5);
    const int jun30 = PurchaseDay(2026, 6, 30);
    // An order is placed by the earlier of its own delivery day and its earliest row, a delivery
    // by the day of its note or, without one, by the delivery day. In these states the id is that
    // day plus kDayNumberOffset, so with no dates the offset 693594 is left. Later the id is the
    // list number, 77, then the own invoice number, 9001, sorted by the due day.
    const Case cases[] = {
        {"ordered, no row dates", 10, may5, 0, 0, 0, may5, may5 + kDayNumberOffset},
        {"ordered, a row earlier", 10, may5, 0, 0, may1, may1, may1 + kDayNumberOffset},
        {"back order, a row later", 20, may1, 0, 0, may5, may1, may1 + kDayNumberOffset},
        {"delivered, note later", 40, may1, may5, 0, 0, may5, may5 + kDayNumberOffset},
        {"delivered, no note", 40, may5, 0, 0, 0, may5, may5 + kDayNumberOffset},
        {"delivered, no dates", 40, 0, 0, 0, 0, 0, 693594},
        {"processed, note", 100, may1, may5, 0, 0, may5, 77},
        {"processed, no note", 100, may1, 0, 0, 0, may1, 77},
        {"payable", 200, may1, may5, jun30, 0, jun30, 9001},
        {"paid: placed by the run", 210, may1, may5, jun30, 0, 0, 0},
    };
    for (const Case& c : cases) {
        COB1Ostotila header;
        // Both numbers are the same for all the cases, so the id by itself shows which of them was
        // used.
        header.Ostolista = 77;
        header.Omalaskuno = 9001;
        header.Toimpaiva = c.toimpaiva;
        header.Lahetepaiva = c.lahetepaiva;
        header.Nettopaiva = c.nettopaiva;
        const PurchaseKeyPlace place = PurchaseKeyPlaceFor(c.state, header, c.earliestRow);
        EXPECT_EQ(place.Tilapaiva, c.tilapaiva) << c.what;
        EXPECT_EQ(place.OstotilaID, c.ostotilaId) << c.what;
    }
}

TEST(PurchaseKeyPlace, StateTablesByState) {
    // A state that is not in use, such as 30 or 0, has no table and gives an empty name.
    const std::pair<int, const char*> cases[] = {
        {10, "ODOTATOI"},  {20, "OSJALKTO"},  {40, "OSTOLASK"}, {100, "OSTOKAST"},
        {200, "OSTOVELK"}, {210, "OSTOMAKS"}, {30, ""},         {0, ""}};
    for (const auto& [state, table] : cases)
        EXPECT_EQ(PurchaseStageTableName(state), QString::fromLatin1(table)) << state;
}

TEST_F(PurchaseTableRules, EmptyHeaderDatesAreStoredEmptyAndInvoiceNumbersKeepTheirLength) {
    TDB1AOstotila headers(db(), false);
    Ready(headers);
    COB1Ostotila header;
    header.Ostolista = 5;
    header.Toimpaiva = 0;
    header.Laskupaiva = 0;
    header.Tilauspaiva = PurchaseDay(2026, 3, 2);
    header.Laskunumero = QStringLiteral("INV-1234567-890");
    // Guards the sample itself: the cut to 12 characters checked below means something only if the
    // number is longer.
    ASSERT_EQ(header.Laskunumero.size(), 15);
    ASSERT_EQ(headers.AppendObject(&header), 0);
    ASSERT_TRUE(headers.LocateKey({5}, 1));
    // Day 0 goes into the table as an empty date, and reading turns it back into 0.
    EXPECT_TRUE(headers.VEKTable->FieldByName("Toimpaiva").IsNull());
    EXPECT_TRUE(headers.VEKTable->FieldByName("Laskupaiva").IsNull());
    COB1Ostotila back;
    // If reading an empty date left the field alone, this 123 would still be there afterwards.
    back.Toimpaiva = 123; // a reused object
    ASSERT_EQ(headers.ReadInto(&back), 0);
    EXPECT_EQ(back.Toimpaiva, 0);
    EXPECT_EQ(back.Laskupaiva, 0);
    EXPECT_EQ(back.Tilauspaiva, PurchaseDay(2026, 3, 2));
    EXPECT_EQ(back.Laskunumero, QStringLiteral("INV-1234567-890"));

    // The key row keeps 12 characters of it.
    TDB1AOstokeyt payables(db(), false, PurchaseStageTableName(PurchaseState::kPayable));
    Ready(payables);
    COB1Ostokeyt key;
    key.Lista = 5;
    key.Lasku = header.Laskunumero;
    ASSERT_EQ(payables.AppendObject(&key), 0);
    // The key still carries all 15 characters, and the row is found although only 12 of them were
    // stored.
    ASSERT_TRUE(payables.LocateKey(key));
    COB1Ostokeyt keyBack;
    ASSERT_EQ(payables.ReadInto(&keyBack), 0);
    EXPECT_EQ(keyBack.Lasku, QStringLiteral("INV-1234567-"));
    EXPECT_EQ(keyBack.Tilapaiva, 0);
}

TEST_F(PurchaseTableRules, KeyRowsAreFoundByTheirWholeKeyAndCarryTheSaveMark) {
    TDB1AOstokeyt payables(db(), false, QStringLiteral("OSTOVELK"));
    Ready(payables);
    const int due = PurchaseDay(2026, 6, 30);
    for (std::int32_t list : {7, 8}) {
        COB1Ostokeyt key;
        key.OstotilaID = 9001; // the same own invoice number and due date
        key.Tilapaiva = due;
        key.Lista = list;
        // Toiminta is a set of bits. List 7 has it nonzero without the mark, so HasSaveMark has to
        // test the one bit and not just look for a value. The cast is there because the or gives
        // an int.
        key.Toiminta = list == 8 ? static_cast<std::int16_t>(PurchaseKeyFlags::kSaveMark | 0x1) : std::int16_t{0x1};
        ASSERT_EQ(payables.AppendObject(&key), 0);
    }
    // Toiminta is left unset, as it plays no part in the search: id, day and list number are
    // enough to tell the rows apart.
    COB1Ostokeyt wanted;
    wanted.OstotilaID = 9001;
    wanted.Tilapaiva = due;
    wanted.Lista = 8;
    ASSERT_TRUE(payables.LocateKey(wanted));
    EXPECT_EQ(payables.GetIntField(QStringLiteral("Lista")), 8);
    EXPECT_TRUE(payables.HasSaveMark());
    wanted.Lista = 7;
    ASSERT_TRUE(payables.LocateKey(wanted));
    EXPECT_EQ(payables.GetIntField(QStringLiteral("Lista")), 7);
    EXPECT_FALSE(payables.HasSaveMark());
    wanted.Tilapaiva = 0;
    // The id and list still match row 7, but one differing part of the key means no hit and not
    // the nearest row.
    EXPECT_FALSE(payables.LocateKey(wanted));

    // The same key again is refused with the table's caption.
    wanted.Tilapaiva = due;
    EXPECT_EQ(payables.AppendObject(&wanted), 1);
    EXPECT_EQ(presenter.last().text, "Ostotieto on jo olemassa !!!");
    EXPECT_EQ(payables.VEKTable->RecordCount(), 2);
}

TEST_F(PurchaseTableRules, RowNumbersStoredAboveTenThousandReadAsTheirPlace) {
    TDB1AOstorivi products(db(), false);
    TDB1AOstokomm comments(db(), false);
    Ready(products);
    Ready(comments);
    // Above 10000 that amount is taken off when the row is read into an object: 10001 becomes 1
    // and 10003 becomes 3. The limit itself is left alone, since 10000 would otherwise read as 0.
    const std::pair<int, int> cases[] = {{3, 3}, {9999, 9999}, {10000, 10000}, {10001, 1}, {10003, 3}};
    std::int32_t list = 0;
    for (const auto& [stored, read] : cases) {
        // Each case has a list of its own, so the list number alone leads to its row.
        ++list;
        COB1Ostorivi product;
        product.Ostolista = list;
        product.Ostorivi = static_cast<std::int16_t>(stored);
        ASSERT_EQ(products.AppendObject(&product), 0);
        COB1Kommrivi comment;
        comment.Lista = list;
        comment.Rivi = stored;
        comment.Teksti = QStringLiteral("Huom");
        ASSERT_EQ(comments.AppendObject(&comment), 0);

        ASSERT_TRUE(products.LocateKey({list}, 1));
        EXPECT_EQ(products.GetIntField(QStringLiteral("Ostorivi")), stored) << "stored as written";
        COB1Ostorivi productBack;
        ASSERT_EQ(products.ReadInto(&productBack), 0);
        EXPECT_EQ(productBack.Ostorivi, read) << stored;
        OstoriviRecord buffer;
        // Code that works with both forms has to mind this: for the same row the object says 3
        // where the buffer says 10003.
        ASSERT_EQ(products.ReadToBuffer(buffer, 0), 0);
        EXPECT_EQ(buffer.Ostorivi, stored) << "the buffer moves the stored number";

        ASSERT_TRUE(comments.LocateKey({list}, 1));
        COB1Kommrivi commentBack;
        ASSERT_EQ(comments.ReadInto(&commentBack), 0);
        EXPECT_EQ(commentBack.Rivi, read) << stored;
    }
}

// The payment tables on the newer store.
class PaymentTableRules : public test::OlderFamilyTest {
protected:
    // Gives the column itself, past the conversions of the data objects, both for checking what
    // was stored and for planting values that an object would not write.
    static store::Field StoredField(TVEK3Table& table, const char* name) {
        return table.VEKTable.FieldByName(QString::fromLatin1(name));
    }
};

TEST_F(PaymentTableRules, DatesAndCashDiscountPercentagesFollowTheirStoredForms) {
    TDB3Ostolama waiting(&database(), true);
    struct Case {
        int maksupaiva;
        double percent;
        int stored;
    };
    // The percentage is kept as a whole number of hundredths: 2.5 is stored as 250 and 12.34 as
    // 1234.
    const Case cases[] = {{0, 2.5, 250}, {PurchaseDay(2026, 4, 30), 0.0, 0}, {PurchaseDay(2026, 5, 4), 12.34, 1234}};
    std::int32_t invoice = 0;
    for (const Case& c : cases) {
        DO3Ostolama payment;
        payment.OMALASKUNO = ++invoice;
        payment.MAKSUPAIVA = c.maksupaiva;
        payment.KASSAPAIVA = 0;
        payment.KASSAPROS = c.percent;
        ASSERT_EQ(waiting.AppendObject(&payment), 0);
        ASSERT_TRUE(waiting.VEKTable.Locate(QStringLiteral("OMALASKUNO"), {invoice}));
        EXPECT_EQ(StoredField(waiting, "KASSAPROS").AsInteger(), c.stored);
        EXPECT_EQ(StoredField(waiting, "MAKSUPAIVA").IsNull(), c.maksupaiva == 0);
        EXPECT_TRUE(StoredField(waiting, "KASSAPAIVA").IsNull());
        DO3Ostolama back;
        // The 77s must be overwritten. An empty date that was skipped in reading would leave the
        // day of the row read before.
        back.MAKSUPAIVA = 77;
        back.KASSAPAIVA = 77;
        ASSERT_EQ(waiting.ReadInto(&back), 0);
        EXPECT_EQ(back.MAKSUPAIVA, c.maksupaiva);
        EXPECT_EQ(back.KASSAPAIVA, 0);
        EXPECT_DOUBLE_EQ(back.KASSAPROS, c.percent);
    }
}

TEST_F(PaymentTableRules, EveryReadSetsTheMarkkaMarkerFromBitZeroAndWritesKeepOnlyIt) {
    TDB3Ostosuor payments(&database(), true);
    DO3Ostosuor written;
    written.KPKAUSI = 2026;
    written.TOSITE = 1;
    ASSERT_EQ(payments.AppendObject(&written), 0);
    struct Case {
        int stored;
        std::int16_t fim;
        int rewritten;
    };
    // Only the lowest bit counts: 2 has it clear and reads as 0, 3 has it set and reads as 1, and
    // -1 has all its bits set. Writing stores just that bit, so 3 becomes 1 and 2 becomes 0.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 0}, {3, 1, 1}, {-1, 1, 1}};
    // One object reused for every row, as a list reads them.
    DO3Ostosuor read;
    // Starts at 1, so the first case, stored as 0, shows that reading also clears the marker.
    read.FimAmounts = 1;
    for (const Case& c : cases) {
        payments.VEKTable.First();
        payments.VEKTable.Edit();
        // Set straight into the column, because a write through the object could not leave values
        // such as 2 or -1 there.
        StoredField(payments, "LISATIETO").SetInteger(c.stored);
        payments.VEKTable.Post();
        payments.VEKTable.First();
        ASSERT_EQ(payments.ReadInto(&read), 0);
        EXPECT_EQ(read.FimAmounts, c.fim) << c.stored;
        ASSERT_EQ(payments.EditReadInto(&read), 0);
        ASSERT_EQ(payments.UpdateObject(&read, 0), 0);
        payments.VEKTable.First();
        EXPECT_EQ(StoredField(payments, "LISATIETO").AsInteger(), c.rewritten) << c.stored;
    }
}

TEST_F(PaymentTableRules, AccountNumbersInFloatColumnsReadAsWholeNumbersCutTowardZero) {
    TDB3Ostosuor payments(&database(), true);
    DO3Ostosuor written;
    written.KPKAUSI = 2026;
    written.TOSITE = 1;
    written.MUUKREDITTILI = 1910;
    written.MUUDEBETTILI = 8450;
    ASSERT_EQ(payments.AppendObject(&written), 0);
    payments.VEKTable.First();
    EXPECT_DOUBLE_EQ(StoredField(payments, "MUUKREDITTILI").AsFloat(), 1910.0);
    payments.VEKTable.Edit();
    // The object holds whole numbers, so a fraction has to be put into the column directly.
    // 1910.75 must read as 1910; rounding would give 1911, another account.
    StoredField(payments, "MUUKREDITTILI").SetFloat(1910.75);
    StoredField(payments, "MUUDEBETTILI").SetFloat(8450.5);
    payments.VEKTable.Post();
    payments.VEKTable.First();
    DO3Ostosuor read;
    ASSERT_EQ(payments.ReadInto(&read), 0);
    EXPECT_EQ(read.MUUKREDITTILI, 1910);
    EXPECT_EQ(read.MUUDEBETTILI, 8450);
}

TEST_F(PaymentTableRules, ABookedPaymentCarriesTheSavingTransactionAndAPlannedOneItsOwn) {
    TDB3Ostolama waiting(&database(), true);
    TDB3Ostosuor booked(&database(), true);
    // Set before the first append, so the planned payment could take the number as well; it must
    // stay at 0.
    database().CurrentTransaction = 42;

    DO3Ostolama planned;
    planned.OMALASKUNO = 9001;
    planned.TOSITE = 15;
    ASSERT_EQ(waiting.AppendObject(&planned), 0);
    waiting.VEKTable.First();
    EXPECT_EQ(StoredField(waiting, "TAPAHTUMA").AsInteger(), 0) << "a new planned payment";

    // A planned payment read with a number writes that number back.
    waiting.VEKTable.Edit();
    // The 17 differs from the current 42, so the update shows which number is written: for a
    // planned payment it is the object's own.
    StoredField(waiting, "TAPAHTUMA").SetInteger(17);
    waiting.VEKTable.Post();
    waiting.VEKTable.First();
    DO3Ostolama edited;
    ASSERT_EQ(waiting.EditReadInto(&edited), 0);
    EXPECT_EQ(edited.TAPAHTUMA, 17);
    edited.MAKSETTU = -12.5;
    ASSERT_EQ(waiting.UpdateObject(&edited, 0), 0);
    waiting.VEKTable.First();
    EXPECT_EQ(StoredField(waiting, "TAPAHTUMA").AsInteger(), 17);

    // The run books the very object it read, with the year and file name filled.
    edited.KPKAUSI = 2026;
    edited.SIIRTOTIED = QStringLiteral("C2B20260430000001");
    // The object still carries 17, but the booked table writes the current transaction in its
    // place. The voucher, amount and file name are taken from the object as they are.
    ASSERT_EQ(booked.AppendObject(&edited), 0);
    booked.VEKTable.First();
    EXPECT_EQ(StoredField(booked, "TAPAHTUMA").AsInteger(), 42);
    EXPECT_EQ(StoredField(booked, "TOSITE").AsInteger(), 15);
    EXPECT_DOUBLE_EQ(StoredField(booked, "MAKSETTU").AsFloat(), -12.5);
    EXPECT_EQ(StoredField(booked, "SIIRTOTIED").AsString(), QStringLiteral("C2B20260430000001"));
}

TEST_F(PaymentTableRules, ReadingAPlannedPaymentLeavesTheBookingFieldsAsTheyWere) {
    TDB3Ostolama waiting(&database(), true);
    DO3Ostolama planned;
    planned.OMALASKUNO = 9001;
    ASSERT_EQ(waiting.AppendObject(&planned), 0);
    // These three fields belong to a booked payment and are not filled from the planned table. An
    // object reused between the two keeps the earlier values until it is cleared.
    DO3Ostolama reused;
    reused.KPKAUSI = 2025;
    reused.SIIRTOTIED = QStringLiteral("C2B20250101000001");
    reused.FimAmounts = 1;
    waiting.VEKTable.First();
    ASSERT_EQ(waiting.ReadInto(&reused), 0);
    EXPECT_EQ(reused.OMALASKUNO, 9001);
    EXPECT_EQ(reused.KPKAUSI, 2025);
    EXPECT_EQ(reused.SIIRTOTIED, QStringLiteral("C2B20250101000001"));
    EXPECT_EQ(reused.FimAmounts, 1);

    // Clear empties every field, the base's included.
    reused.MUUDEBETSUMMA = 4.5;
    // Clearing is what readies such an object for reuse, as reading alone does not empty the
    // booking fields.
    reused.Clear();
    EXPECT_EQ(reused.KPKAUSI, 0);
    EXPECT_EQ(reused.MUUDEBETSUMMA, 0);
    EXPECT_TRUE(reused.SIIRTOTIED.isEmpty());
    EXPECT_EQ(reused.FimAmounts, 0);
    EXPECT_EQ(reused.OMALASKUNO, 0);
}

TEST_F(PaymentTableRules, TheListsShowTheAccountTheCurrencyAndTheTotal) {
    Settings().BankIban3 = QStringLiteral("FI2112345600000785");
    TDV3Ostosuor payments(&database(), true);
    struct Case {
        std::int16_t pankkitili;
        int lisatieto;
        const char* account;
        const char* currency;
    };
    // Bank accounts are numbered from 0, so 2 shows BankIban3, while 4 and 5 have fixed texts. The
    // currency follows the lowest bit of LISATIETO: 3 gives FIM, 2 and 0 give EUR.
    const Case cases[] = {
        {2, 3, "FI2112345600000785", "FIM"}, {4, 0, "Kassa", "EUR"}, {5, 2, "Muu kirjaustili", "EUR"}};
    std::int32_t voucher = 0;
    for (const Case& c : cases) {
        DO3Ostosuor payment;
        payment.KPKAUSI = 2026;
        payment.TOSITE = ++voucher;
        payment.PANKKITILI = c.pankkitili;
        ASSERT_EQ(payments.AppendObject(&payment), 0);
        // The two Calc methods work from the row the cursor is on, so it is moved to the new one
        // first.
        ASSERT_TRUE(payments.VEKTable.Locate(QStringLiteral("TOSITE"), {voucher}));
        payments.VEKTable.Edit();
        StoredField(payments, "LISATIETO").SetInteger(c.lisatieto);
        payments.VEKTable.Post();
        EXPECT_EQ(payments.CalcPankkitili(), QString::fromLatin1(c.account)) << c.pankkitili;
        EXPECT_EQ(payments.CalcValuutta(), QString::fromLatin1(c.currency)) << c.lisatieto;
    }
    EXPECT_EQ(TDV3Ostosuor::DisplayFormat(QStringLiteral("MAKSETTU")), QStringLiteral("0.00"));
    EXPECT_EQ(TDV3Ostosuor::DisplayFormat(QStringLiteral("MAKSUPAIVA")), QStringLiteral("dd/mm/yyyy"));
    // A column without a format of its own gets an empty one.
    EXPECT_EQ(TDV3Ostosuor::DisplayFormat(QStringLiteral("KORKO")), QString());

    TDV3Ostolama waiting(&database(), true);
    std::int32_t invoice = 0;
    // Rounded to cents one by one the amounts are -100.00, -20.50 and 0, together -120.50, where
    // the plain sum is -120.505.
    for (double paid : {-100.004, -20.5, -0.001}) {
        DO3Ostolama payment;
        payment.OMALASKUNO = ++invoice;
        payment.MAKSETTU = paid;
        ASSERT_EQ(waiting.AppendObject(&payment), 0);
    }
    // Puts the cursor on the middle row. The total needs all the rows, so a cursor that was not
    // brought back would stand elsewhere.
    ASSERT_TRUE(waiting.VEKTable.Locate(QStringLiteral("OMALASKUNO"), {2}));
    waiting.ComputeTotal();
    EXPECT_DOUBLE_EQ(waiting.PaidTotal, -120.5);
    EXPECT_EQ(waiting.GetIntField(QStringLiteral("OMALASKUNO")), 2) << "the cursor stays";
    for (const char* column : {"MAKSETTAVA", "MAKSETTU", "KASSAALEN", "AVOIMENA", "EROTUS"})
        EXPECT_EQ(TDV3Ostolama::DisplayFormat(QString::fromLatin1(column)), QStringLiteral("0.00")) << column;
    for (const char* column : {"MAKSUPAIVA", "KASSAPAIVA", "NETTOPAIVA"})
        EXPECT_EQ(TDV3Ostolama::DisplayFormat(QString::fromLatin1(column)), QStringLiteral("dd/mm/yyyy")) << column;
    EXPECT_EQ(TDV3Ostolama::DisplayFormat(QStringLiteral("LASKUSUMMA")), QString());
}

TEST_F(PaymentTableRules, BusinessSavesNeedNoRecordIdsAndRefuseATakenVoucher) {
    CBUS3Ostolama planning(std::make_unique<TDV3Ostolama>(&database(), true));
    // Save writes the object that the data access holds, so the test fills that one. The cast is
    // unchecked and must match the table the business object was made with.
    auto* planned = static_cast<DO3Ostolama*>(planning.GetDao()->GetDataObject());
    planned->OMALASKUNO = 9001;
    ASSERT_EQ(planning.Save(1), 0);
    EXPECT_TRUE(planning.PaymentFileName.isEmpty());

    CBUS3Ostosuor booking(std::make_unique<TDV3Ostosuor>(&database(), true));
    auto* booked = static_cast<DO3Ostosuor*>(booking.GetDao()->GetDataObject());
    booked->KPKAUSI = 2026;
    booked->TOSITE = 15;
    ASSERT_EQ(booking.Save(1), 0);
    auto& table = static_cast<TDV3Ostosuor&>(*booking.GetDao()->GetTable());
    table.VEKTable.First();
    // The test sets no transaction number here, so the save has to supply it.
    EXPECT_NE(StoredField(table, "TAPAHTUMA").AsInteger(), 0) << "the saving transaction's number";

    // The same object is saved once more, and the voucher 15 of 2026 is already taken.
    EXPECT_EQ(booking.Save(1), 1);
    EXPECT_EQ(presenter.last().text, "Ostolaskun suoritus on jo olemassa !!!");
    // Refreshed before counting, so that the count is of the stored rows after the refused save.
    table.VEKTable.Refresh();
    EXPECT_EQ(table.VEKTable.RecordCount(), 1);
}

} // namespace
} // namespace orvel
