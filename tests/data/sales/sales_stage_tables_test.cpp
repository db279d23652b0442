/*
 * Sends key, header and payment values through their stored form and back, and compares the result
 * with what went in. Key and payment records go in through a write call with a mode, the cursor is
 * put on the row with First, and the read call fills a second record from that row. Values that
 * share one integer are also run through their pack and unpack functions alone, without a table.
 * Messages about refused rows are read from the fixture's presenter.
 */
#include "core/bank_accounts.h"
#include "core/settings_values.h"
#include "data/sales/invoice_payment_table.h"
#include "data/sales/received_payment_view.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orvel {
namespace {

class SalesStageTables : public test::OlderFamilyTest {};

// Builds a key record with its fields filled, so that a field lost in a round trip shows. The list
// number also goes into Index, so different lists give different keys: list 5 gives Index 740005.
// The sum is negative with decimals and the names have letters outside ASCII, to test sign,
// fraction and text conversion.
SalesKeyRecord SampleKey(std::int32_t list) {
    SalesKeyRecord key;
    key.Index = 740000 + list;
    key.Tilapaiva = 46000;
    key.Lista = list;
    key.Lahete = 11;
    key.Lasku = 1234;
    key.LaskuasID = 501;
    key.ToimasID = 502;
    SetKeyLaskunimi(key, QStringLiteral("Äänekosken Sähkö Oy"));
    SetKeyToimnimi(key, QStringLiteral("Työmaa"));
    key.Laskupaiva = 46001;
    key.Laskusumma = -123.45;
    key.Laskulaji = 2;
    key.Laskutyyppi = 1;
    key.Laskuasnum = 1001;
    key.Toimasnum = 1002;
    key.MyyjaID = 7;
    SetKeyPankkiviite(key, QStringLiteral("12344"));
    key.Huomautuksia = 3;
    // Two named flags together with 0x02, the bit of periodic mode 1, so flags and mode have to
    // survive side by side in one field.
    key.Toiminta = SalesKeyFlags::kSumInEuros | SalesKeyFlags::kEuroPurchasePrices | 0x02;
    return key;
}

TEST_F(SalesStageTables, EveryStageTableKeepsTheKeyRecordByteForByte) {
    const int states[] = {10, 20, 30, 40, 50, 70, 100, 200, 210};
    for (int state : states) {
        const QString name = SalesStageTableName(state);
        SCOPED_TRACE(name.toStdString());
        // One class serves the different stage tables; the name passed here decides which one is
        // opened.
        TDB1AMyynkeyt table(db(), false, name);
        Ready(table);
        EXPECT_EQ(table.KeyField, "Index;Tilapaiva;Lista");
        EXPECT_EQ(table.Caption, "Myyntitilauksen päätieto");
        const SalesKeyRecord written = SampleKey(state);
        ASSERT_EQ(table.WriteKeyRecord(&written, WriteAppend), 0);
        table.VEKTable->First();
        SalesKeyRecord read;
        ASSERT_EQ(table.ReadKeyRecord(&read, 0), 0);
        // memcmp also compares the bytes behind the end of a text and any padding, so the read has
        // to reproduce those too, not just equal field values.
        EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
        EXPECT_EQ(KeyLaskunimi(read), "Äänekosken Sähkö Oy");
        EXPECT_TRUE(table.HasEuroCostFlag());
    }
    EXPECT_TRUE(SalesStageTableName(60).isEmpty()) << "cash sales have no table";
    // A state without a table gives an empty name, so callers have to check the name before they
    // open a table with it.
    EXPECT_TRUE(SalesStageTableName(220).isEmpty());
}

TEST_F(SalesStageTables, ZeroDatesAreStoredEmptyAndLongNamesAreCut) {
    TDB1AMyynkeyt table(db(), false, QStringLiteral("LASKUTUS"));
    Ready(table);
    SalesKeyRecord key = SampleKey(1);
    key.Tilapaiva = 0;
    key.Laskupaiva = 0;
    key.Toiminta = 0;
    SetKeyLaskunimi(key, QString(40, QLatin1Char('x')));
    ASSERT_EQ(table.WriteKeyRecord(&key, WriteAppend), 0);
    table.VEKTable->First();
    EXPECT_TRUE(Stored(table, "Tilapaiva").IsNull());
    EXPECT_TRUE(Stored(table, "Laskupaiva").IsNull());
    EXPECT_EQ(table.GetTextField("Laskunimi"), QString(30, QLatin1Char('x')));
    EXPECT_FALSE(table.HasEuroCostFlag());
    // Starts with non-zero dates on purpose: the zeros below then prove that an empty field is
    // read as 0 and does not leave the old value in the record.
    SalesKeyRecord read = SampleKey(9);
    ASSERT_EQ(table.ReadKeyRecord(&read, 0), 0);
    EXPECT_EQ(read.Tilapaiva, 0);
    EXPECT_EQ(read.Laskupaiva, 0);
}

// The mode decides who finishes the write: WriteAppend adds a row, WritePost stores the change to
// the locked row, and WriteOnly leaves it pending. The last two need a row locked by a read with 1
// as second argument.
TEST_F(SalesStageTables, WriteModesAppendPostOrLeaveTheRowToTheCaller) {
    TDB1AMyynkeyt table(db(), false, QStringLiteral("LASKLUPA"));
    Ready(table);
    SalesKeyRecord key = SampleKey(5);
    ASSERT_EQ(table.WriteKeyRecord(&key, WriteAppend), 0);

    // Mode 3 fills the locked row without posting; the caller decides.
    table.VEKTable->First();
    SalesKeyRecord locked;
    ASSERT_EQ(table.ReadKeyRecord(&locked, 1), 0);
    locked.Laskusumma = 99.5;
    ASSERT_EQ(table.WriteKeyRecord(&locked, WriteOnly), 0);
    // Dropping the pending edit brings back the stored sum, which shows that WriteOnly had not
    // posted anything.
    table.VEKTable->Cancel();
    table.VEKTable->First();
    EXPECT_DOUBLE_EQ(table.GetFloatField("Laskusumma"), -123.45);

    // Cancel ended the edit, so the row is locked again. The read also puts -123.45 back into the
    // record, which is why 99.5 is set a second time.
    ASSERT_EQ(table.ReadKeyRecord(&locked, 1), 0);
    locked.Laskusumma = 99.5;
    ASSERT_EQ(table.WriteKeyRecord(&locked, WritePost), 0);
    table.VEKTable->First();
    EXPECT_DOUBLE_EQ(table.GetFloatField("Laskusumma"), 99.5);

    // The same key twice: the append fails, nothing half-written stays.
    EXPECT_EQ(table.WriteKeyRecord(&locked, WriteAppend), 1);
    EXPECT_EQ(presenter.last().text, "Myyntitilauksen päätieto on jo olemassa !!!");
    EXPECT_EQ(table.VEKTable->RecordCount(), 1);
    // A null record is answered with 1, the same result as a refused row.
    EXPECT_EQ(table.WriteKeyRecord(nullptr, WriteAppend), 1);
    EXPECT_EQ(table.ReadKeyRecord(nullptr, 0), 1);
}

TEST_F(SalesStageTables, PeriodicModeBits) {
    struct Case {
        int mode;
        std::int16_t bit;
    };
    // Modes 0 to 4 map to the bit 1 << mode; other modes give 0, meaning no bit.
    const Case cases[] = {{0, 0x01}, {1, 0x02}, {2, 0x04}, {3, 0x08}, {4, 0x10}, {5, 0}, {-1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SalesKeyFlags::PeriodicModeBit(c.mode), c.bit) << c.mode;
        // The added 0x300 stands for unrelated flags that the lookup must ignore: mode 3 gives
        // 0x08 | 0x300 = 0x308 and reads back as 3. With no mode bit set the answer is -1.
        EXPECT_EQ(SalesKeyFlags::PeriodicModeOf(static_cast<std::int16_t>(c.bit | 0x300)), c.bit ? c.mode : -1);
    }
}

TEST_F(SalesStageTables, HeaderFlagsAndFinvoiceTexts) {
    struct Case {
        int riveja;
        std::uint8_t euros, cod;
        int written;
    };
    // The packed value is built from the two flags alone, so other stored bits do not survive:
    // 0x7FF becomes 0x600, and 0x1FF, which has neither flag, becomes 0.
    const Case cases[] = {{0, 0, 0, 0},         {0x200, 1, 0, 0x200}, {0x400, 0, 1, 0x400},
                          {0x600, 1, 1, 0x600}, {0x7FF, 1, 1, 0x600}, {0x1FF, 0, 0, 0}};
    for (const Case& c : cases) {
        SalesHeaderValues header;
        UnpackSalesHeaderFlags(static_cast<std::int16_t>(c.riveja), header);
        EXPECT_EQ(header.EuroPurchasePrices, c.euros) << c.riveja;
        EXPECT_EQ(header.CashOnDelivery, c.cod) << c.riveja;
        EXPECT_EQ(PackSalesHeaderFlags(header), c.written) << c.riveja;
    }

    COB1Myyntila header;
    EXPECT_TRUE(header.HasNoFinvoiceExtras());
    header.FinvoiceTexts.TenderReference = QStringLiteral("T-1");
    EXPECT_FALSE(header.HasNoFinvoiceExtras());
    COB1Myyntila copy(&header);
    EXPECT_EQ(copy.FinvoiceTexts.TenderReference, "T-1");
    copy.Clear();
    EXPECT_TRUE(copy.HasNoFinvoiceExtras());
    // Clear empties the Finvoice texts but EuroPurchasePrices is 1 afterwards, so a cleared header
    // must not be taken for one with zeros throughout.
    EXPECT_EQ(copy.EuroPurchasePrices, 1);
}

TEST_F(SalesStageTables, CashDiscountDaysCarryTheReminderCount) {
    struct Case {
        int stored;
        std::int16_t days, reminders;
    };
    // The low byte holds the days, unsigned, and the high byte the reminders, signed. 0x020E gives
    // 14 days and 2 reminders; 0x00FF is 255 days, not -1; -256 is 0xFF00, so 0 days and -1
    // reminders.
    const Case cases[] = {{0x020E, 14, 2}, {0, 0, 0}, {0x00FF, 255, 0}, {0x0A00, 0, 10}, {-256, 0, -1}};
    for (const Case& c : cases) {
        // -9 occurs in none of the cases, so an output that is left unwritten fails the check.
        std::int16_t days = -9, reminders = -9;
        UnpackCashDiscountDays(static_cast<std::int16_t>(c.stored), days, reminders);
        EXPECT_EQ(days, c.days) << c.stored;
        EXPECT_EQ(reminders, c.reminders) << c.stored;
        EXPECT_EQ(PackCashDiscountDays(c.days, c.reminders), static_cast<std::int16_t>(c.stored)) << c.stored;
    }
}

// InvoicePaymentRecord is the only form for these rows, as CreateDataObject gives nothing.
// Kassapaiva is left at zero here to cover the empty date.
TEST_F(SalesStageTables, PaymentEntryRowsMoveThroughTheirRecord) {
    TDB1ALaskmaks table(db(), false);
    Ready(table);
    EXPECT_EQ(table.Caption, "Maksettu lasku");
    EXPECT_FALSE(table.CreateDataObject());

    InvoicePaymentRecord payment;
    payment.Tosite = 123000045;
    CopyTextToBuffer(QStringLiteral("12344"), payment.Pankkiviite, sizeof payment.Pankkiviite);
    payment.Laskuno = 1234;
    CopyTextToBuffer(QStringLiteral("Öljy Oy"), payment.Asiakasnimi, sizeof payment.Asiakasnimi);
    payment.Laskusumma = 248.0;
    payment.Nettopaiva = 46010;
    payment.Maksupaiva = 46012;
    payment.Maksettu = 250.0;
    payment.Korkopaivia = 2;
    payment.Pankkitili = 4;
    payment.Nettopaivia = 14;
    payment.Kassapaivia = 14;
    payment.Kassapros = 200;
    payment.Myyntilista = 77;
    payment.Maksumuistutuksia = 2;
    ASSERT_EQ(table.WritePaymentRecord(&payment, WriteAppend), 0);
    table.VEKTable->First();
    // Kassapaivia 14 and Maksumuistutuksia 2 share this field: 2 * 256 + 14 = 0x020E.
    EXPECT_EQ(table.GetIntField("Kassapaivia"), 0x020E);
    EXPECT_TRUE(Stored(table, "Kassapaiva").IsNull()) << "a zero date is stored empty";

    InvoicePaymentRecord read;
    ASSERT_EQ(table.ReadPaymentRecord(&read, 0), 0);
    // Equal bytes mean that the shared field was split again and the empty date came back as 0.
    EXPECT_EQ(std::memcmp(&read, &payment, sizeof read), 0);
}

TEST_F(SalesStageTables, ReceivedPaymentsShowVoucherAccountAndCurrency) {
    Settings().BankIban3 = QStringLiteral("FI2112345600000785");
    TDV1AMyynsuor view(db(), false);
    Ready(view);
    EXPECT_EQ(FindViewField(view.ViewFields, "VEKTableMaksettu")->DisplayFormat, "0.00");
    EXPECT_EQ(FindViewField(view.ViewFields, "VEKTableMaksupaiva")->DisplayFormat, "dd/mm/yyyy");

    COB1Myynsuor payment;
    // The voucher number carries its year in front: 126 counts from 1900, and the 45 behind it is
    // what the view shows as Tositeno.
    payment.Tosite = 126000045; // booking year 2026
    payment.Pankkitili = 2;
    payment.PaidInEuros = 1;
    ASSERT_EQ(view.AppendObject(&payment), 0);
    view.VEKTable->First();
    EXPECT_EQ(view.GetIntField("Pankkitili"), 0x102);
    // Works out the shown values from the current row, so First has to come before it. The stored
    // 0x102 is split into account 2 and the euro bit 0x100.
    const ReceivedPaymentShown shown = view.VEKTableCalcFields();
    EXPECT_EQ(shown.Tositeno, 45);
    EXPECT_EQ(shown.Tilino, GetPaymentAccountName(2, 0));
    EXPECT_EQ(shown.Valuutta, "EUR");

    auto read = view.ReadNew();
    ASSERT_TRUE(read);
    auto* back = static_cast<COB1Myynsuor*>(read.get());
    EXPECT_EQ(back->Pankkitili, 2);
    EXPECT_EQ(back->PaidInEuros, 1);

    struct Case {
        int stored;
        const char* currency;
        const char* account;
    };
    // The currency depends on the 0x100 bit alone and the account on the rest: 0x105 is account 5
    // in euros, 0x004 account 4 in markkas.
    const Case cases[] = {{0x004, "FIM", "Kassa"}, {0x105, "EUR", "Luottotappiot"}, {0x106, "EUR", "Muu kirjaustili"}};
    for (const Case& c : cases) {
        const ReceivedPaymentShown s = ReceivedPaymentShownOf(5, c.stored);
        EXPECT_EQ(s.Valuutta, c.currency);
        EXPECT_EQ(s.Tilino, c.account);
    }
}

} // namespace
} // namespace orvel
