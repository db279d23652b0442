/*
 * Checks Finnish IBANs and the 54-digit bank barcode built from them, then reads the reference and
 * due date back out of barcodes. Bad input to the checks and the builder gives a message box and a
 * false or empty result, whereas a malformed date field in a barcode being read throws. A
 * ScriptedPresenter stands in for the screen and records the boxes, so it is created before the
 * call under test. Each table case that builds a barcode or checks an IBAN gets a new one, which
 * keeps the box counts apart.
 */
#include "core/iban_barcode.h"

#include "core/date_helpers.h"
#include "core/helper_errors.h"
#include "tests/support/scripted_presenter.h"

#include <QDate>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// Valid Finnish IBANs (check remainder 1).
const QString kIban = QStringLiteral("FI2112345600000785");
const QString kIban2 = QStringLiteral("FI5542345670000081");

int BarcodeDay(int year, int month, int day) {
    return DateToDayNumber(QDate(year, month, day));
}

TEST(IbanTest, CheckAndItsMessages) {
    struct Case {
        QString iban;
        bool valid;
        QString message; // the error box's text; empty: no box
    };
    // The length of 18 is judged before the contents, so a spaced or foreign IBAN of another
    // length gets the length message. At the right length, a wrong check digit, lower case letters
    // or a stray character gives the general message. The refused text is repeated as it was
    // given, spaces included.
    const Case cases[] = {
        {kIban, true},
        {kIban2, true},
        {QStringLiteral("FI2112345600000786"), false, QStringLiteral("Virhe IBAN pankkitilissä FI2112345600000786")},
        {QStringLiteral("FI2212345600000785"), false, QStringLiteral("Virhe IBAN pankkitilissä FI2212345600000785")},
        {QStringLiteral("fi2112345600000785"), false, QStringLiteral("Virhe IBAN pankkitilissä fi2112345600000785")},
        {QStringLiteral("FI21 1234 5600 0007 85"), false,
         QStringLiteral("IBAN pankkitilissä väärä pituus FI21 1234 5600 0007 85")},
        {QStringLiteral("FI211234560000078"), false,
         QStringLiteral("IBAN pankkitilissä väärä pituus FI211234560000078")},
        {QStringLiteral("DE89370400440532013000"), false,
         QStringLiteral("IBAN pankkitilissä väärä pituus DE89370400440532013000")},
        {QString(), false, QStringLiteral("IBAN pankkitilissä väärä pituus ")},
        {QStringLiteral("FI21-2345600000785"), false, QStringLiteral("Virhe IBAN pankkitilissä FI21-2345600000785")},
    };
    for (const Case& c : cases) {
        ScriptedPresenter presenter;
        EXPECT_EQ(IsValidIban(c.iban), c.valid) << c.iban.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_EQ(presenter.count(), 0) << c.iban.toStdString();
        } else {
            // Ends the test if no box was recorded, before last() is read.
            ASSERT_EQ(presenter.count(), 1) << c.iban.toStdString();
            EXPECT_EQ(presenter.last().text, c.message);
            EXPECT_EQ(presenter.last().caption, QStringLiteral("Virhe"));
        }
    }
}

TEST(IbanTest, RemainderAndLetterValues) {
    EXPECT_EQ(IbanRemainder(kIban), 1);
    EXPECT_EQ(IbanRemainder(QStringLiteral("FI2112345600000786")), 28);
    // Any country passes when its remainder is 1 (only the length is Finnish).
    EXPECT_EQ(IbanRemainder(QStringLiteral("GB82WEST12345698765432")), 1);
    EXPECT_EQ(IbanRemainder(QStringLiteral("FI21-2345600000785")), 0) << "no digits, no remainder";
    EXPECT_EQ(IbanLetterValue(QLatin1Char('A')), QStringLiteral("10"));
    EXPECT_EQ(IbanLetterValue(QLatin1Char('Z')), QStringLiteral("35"));
    // The value is the character code less 55, without a change of case: A is 65 and gives 10, f
    // is 102 and gives 47.
    EXPECT_EQ(IbanLetterValue(QLatin1Char('f')), QStringLiteral("47")) << "lower case gives no standard value";
}

TEST(IbanTest, GroupsOfFour) {
    struct Case {
        QString text, grouped;
    };
    // Outer spaces go first, then a space is set between groups. The last group may be short and
    // gets no space after it. Nothing is validated here, so FI2 passes through unchanged.
    const Case cases[] = {
        {kIban, QStringLiteral("FI21 1234 5600 0007 85")},
        {QStringLiteral("  FI2112345600000785 "), QStringLiteral("FI21 1234 5600 0007 85")},
        {QStringLiteral("FI211234"), QStringLiteral("FI21 1234")},
        {QStringLiteral("FI2"), QStringLiteral("FI2")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupIbanByFour(c.text), c.grouped) << c.text.toStdString();
}

TEST(BankBarcodeTest, VersionFourFields) {
    struct Case {
        double amount;
        QString reference;
        int dueDate;
        QString euros, cents, referenceField, dateField;
    };
    // The amount is rounded to whole cents before it is split: 29.999999 becomes 30 euros and 00
    // cents, and 1.15, which is slightly below 115 cents when multiplied in binary, must still
    // give 15. The sign is dropped. A due date of 0 means none and is written as 000000. The
    // reference is filled with zeros on the left to twenty digits.
    const Case cases[] = {
        {1.15, QStringLiteral("123456"), BarcodeDay(2024, 3, 15), "000001", "15", "00000000000000123456", "240315"},
        {29.999999, QStringLiteral("13"), 0, "000030", "00", "00000000000000000013", "000000"},
        {-12.50, QStringLiteral("1232"), BarcodeDay(2025, 12, 1), "000012", "50", "00000000000000001232", "251201"},
        {0.0, QStringLiteral("13"), BarcodeDay(2030, 1, 9), "000000", "00", "00000000000000000013", "300109"},
        {5.0, QStringLiteral("13"), BarcodeDay(2000, 1, 1), "000005", "00", "00000000000000000013", "000101"},
        {5.0, QStringLiteral("13"), BarcodeDay(2099, 12, 31), "000005", "00", "00000000000000000013", "991231"},
        {999999.99, QStringLiteral("12345678901234567894"), 0, "999999", "99", "12345678901234567894", "000000"},
        // Past the six euro digits the amount cannot be carried: zeros, as the standard says.
        {1000000.00, QStringLiteral("13"), 0, "000000", "00", "00000000000000000013", "000000"},
        {-2500000.75, QStringLiteral("13"), 0, "000000", "00", "00000000000000000013", "000000"},
        {4883.15, QStringLiteral("868516259619897"), BarcodeDay(2010, 6, 12), "004883", "15", "00000868516259619897",
         "100612"},
    };
    for (const Case& c : cases) {
        ScriptedPresenter presenter;
        const QString code = BuildBankBarcode(kIban, c.dueDate, c.reference, c.amount);
        SCOPED_TRACE(code.toStdString());
        // The fields checked below cover the code without gaps: 1 version digit, 16 account
        // digits, 6 for euros, 2 for cents, 3 zeros, 20 for the reference and 6 for the date, 54
        // in all.
        ASSERT_EQ(code.size(), 54);
        EXPECT_EQ(code.left(1), QStringLiteral("4"));
        EXPECT_EQ(code.mid(1, 16), QStringLiteral("2112345600000785"));
        EXPECT_EQ(code.mid(17, 6), c.euros);
        EXPECT_EQ(code.mid(23, 2), c.cents);
        EXPECT_EQ(code.mid(25, 3), QStringLiteral("000"));
        EXPECT_EQ(code.mid(28, 20), c.referenceField);
        EXPECT_EQ(code.mid(48, 6), c.dateField);
        EXPECT_EQ(presenter.count(), 0);
    }
}

TEST(BankBarcodeTest, AWholeBarcode) {
    ScriptedPresenter presenter;
    EXPECT_EQ(BuildBankBarcode(kIban2, BarcodeDay(2024, 12, 24), QStringLiteral("1232"), 250.5),
              QStringLiteral("455423456700000810002505000000000000000000001232241224"));
}

// Nothing that is not a valid version 4 barcode is ever returned.
TEST(BankBarcodeTest, RefusalsGiveNoBarcode) {
    struct Case {
        QString iban, reference, message;
    };
    // The Dutch IBAN has the Finnish length and a correct check remainder, but its bank letters
    // cannot go into the sixteen-digit account field, so the builder must refuse it itself. The
    // first long reference has 21 digits, one more than the field holds. A letter or an inner
    // space in a reference is refused, not stripped.
    const Case cases[] = {
        {QStringLiteral("FI2112345600000786"), QStringLiteral("13"),
         QStringLiteral("Virhe IBAN pankkitilissä FI2112345600000786")},
        {QStringLiteral("FI21 1234 5600 0007 85"), QStringLiteral("13"),
         QStringLiteral("IBAN pankkitilissä väärä pituus FI21 1234 5600 0007 85")},
        {QStringLiteral("NL91ABNA0417164300"), QStringLiteral("13"),
         QStringLiteral("Virhe IBAN pankkitilissä NL91ABNA0417164300")},
        {kIban, QStringLiteral("123456789012345678901"),
         QStringLiteral("Virhe pankkiviitteessä 123456789012345678901")},
        {kIban, QStringLiteral("RF18539007547034"), QStringLiteral("Virhe pankkiviitteessä RF18539007547034")},
        {kIban, QStringLiteral("1232 0"), QStringLiteral("Virhe pankkiviitteessä 1232 0")},
    };
    for (const Case& c : cases) {
        ScriptedPresenter presenter;
        EXPECT_EQ(BuildBankBarcode(c.iban, 0, c.reference, 10.0), QString())
            << c.iban.toStdString() << " " << c.reference.toStdString();
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, c.message);
    }
}

// A reference of zeros alone would send the payment nowhere, and a year the
// two-digit field cannot carry would read back a century off.
TEST(BankBarcodeTest, NoReferenceOrADueDateOutsideItsCenturyGivesNoBarcode) {
    struct Case {
        QString reference;
        int dueDate;
        QString message;
    };
    const QString century = QStringLiteral(": vuoden on oltava 2000-2099");
    // For example, 2.1.2100 would be written as 000102 and read back as 2.1.2000. Day number -5 is
    // five days before 30.12.1899, hence 25.12.1899 in the message; only 0 stands for no due date.
    const Case cases[] = {
        {QString(), BarcodeDay(2030, 1, 9), QStringLiteral("Pankkiviite puuttuu, pankkiviivakoodia ei voi tehdä")},
        {QStringLiteral("13"), BarcodeDay(2100, 1, 2),
         QStringLiteral("Eräpäivä 2.1.2100 ei mahdu pankkiviivakoodiin") + century},
        {QStringLiteral("13"), BarcodeDay(1999, 12, 31),
         QStringLiteral("Eräpäivä 31.12.1999 ei mahdu pankkiviivakoodiin") + century},
        {QStringLiteral("13"), -5, QStringLiteral("Eräpäivä 25.12.1899 ei mahdu pankkiviivakoodiin") + century},
    };
    for (const Case& c : cases) {
        ScriptedPresenter presenter;
        EXPECT_EQ(BuildBankBarcode(kIban, c.dueDate, c.reference, 10.0), QString()) << c.dueDate;
        ASSERT_EQ(presenter.count(), 1) << c.dueDate;
        EXPECT_EQ(presenter.last().text, c.message);
    }
}

TEST(BankBarcodeTest, ReadingBackWhatWasWritten) {
    struct Case {
        QString reference;
        int dueDate;
    };
    const Case cases[] = {
        {QStringLiteral("123456"), BarcodeDay(2024, 3, 15)},
        {QStringLiteral("13"), 0},
        {QStringLiteral("12345678901234567894"), BarcodeDay(2029, 2, 28)},
        {QStringLiteral("00000000000000000013"), BarcodeDay(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        ScriptedPresenter presenter;
        const QString code = BuildBankBarcode(kIban, c.dueDate, c.reference, 99.9);
        // The padding cannot be told from zeros the reference itself began with, so reading
        // returns it without leading zeros: the twenty-digit form of 13 comes back as 13.
        QString expected = c.reference;
        while (expected.startsWith(QLatin1Char('0')))
            expected.remove(0, 1);
        EXPECT_EQ(ReferenceFromBankBarcode(code), expected) << code.toStdString();
        EXPECT_EQ(DueDateFromBankBarcode(code), c.dueDate) << code.toStdString();
        EXPECT_EQ(presenter.count(), 0);
    }
}

TEST(BankBarcodeTest, ReadingVersionTwoAndUnknownVersions) {
    // Version 2: the reference at positions 24-43; its due date is not read.
    const QString version2 = QStringLiteral("2") + QString(22, QLatin1Char('1')) +
                             QStringLiteral("00000000000000001232") + QStringLiteral("00000241224");
    // Guards the hand-built text: 1 + 22 + 20 + 11 characters. Were a part miscounted, the
    // reference would be looked for in the wrong place.
    ASSERT_EQ(version2.size(), 54);
    ScriptedPresenter presenter;
    EXPECT_EQ(ReferenceFromBankBarcode(version2), QStringLiteral("1232"));
    EXPECT_EQ(presenter.count(), 0);
    // A version the date reader does not handle gives 0 and a box that shows just the version
    // digit. Version 2 is thus known to the reference reader but not to this one.
    EXPECT_EQ(DueDateFromBankBarcode(version2), 0);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("2"));

    presenter.clear();
    const QString version5 = QStringLiteral("5") + QString(53, QLatin1Char('1'));
    EXPECT_EQ(ReferenceFromBankBarcode(version5), QString());
    EXPECT_EQ(DueDateFromBankBarcode(version5), 0);
    // Two boxes, one from each reader, as neither knows version 5.
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{QStringLiteral("5"), QStringLiteral("5")}));

    presenter.clear();
    // A reference field of zeros has no significant digit left after stripping, so it reads as
    // empty, again without a box.
    const QString allZero = QStringLiteral("4") + QString(53, QLatin1Char('0'));
    EXPECT_EQ(ReferenceFromBankBarcode(allZero), QString());
    EXPECT_EQ(DueDateFromBankBarcode(allZero), 0) << "000000 is no due date, without a box";
    EXPECT_EQ(presenter.count(), 0);
}

TEST(BankBarcodeTest, ADateFieldThatIsNoDateIsAConversionError) {
    ScriptedPresenter presenter;
    // Version digit and 47 zeros, 48 characters, so that whatever is appended falls exactly in the
    // date field. The cases are a day that does not exist, letters among the digits, and a code
    // too short to have the field.
    const QString base = QStringLiteral("4") + QString(47, QLatin1Char('0'));
    EXPECT_THROW(DueDateFromBankBarcode(base + QStringLiteral("240230")), ConversionError);
    EXPECT_THROW(DueDateFromBankBarcode(base + QStringLiteral("24AB15")), ConversionError);
    EXPECT_THROW(DueDateFromBankBarcode(QStringLiteral("4")), ConversionError);
    // The same base with a real leap day is read normally, which shows that the errors above come
    // from the date field and not from the zeros before it.
    EXPECT_EQ(DueDateFromBankBarcode(base + QStringLiteral("240229")), BarcodeDay(2024, 2, 29));
}

} // namespace
} // namespace orvel::test
