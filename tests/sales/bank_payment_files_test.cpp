/*
 * Checks how payment files from a bank and from Paytrail become invoice payment records. Reading
 * has two steps: the bytes are first bounded, decoded and split into lines, and a reader for the
 * format then turns the lines into payments. An error from either step refuses the whole file and
 * leaves no payments, and the second step is meant to run only when the first gave no error. The
 * Paytrail reader has a milder outcome as well: a payment row that does not convert is named in a
 * list of problems while the other rows are kept.
 */
#include "sales/payments/bank_payment_files.h"

#include "core/date_helpers.h"
#include "data/frames/older_layout.h"
#include "tests/support/source_tree.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

namespace orvel::test {
namespace {

// The path starts from the source tree, so it does not depend on the directory the tests are run
// in.
QString PaymentFixture(const char* name) {
    return SourceTree() + QStringLiteral("/tests/fixtures/payments/") + QString::fromLatin1(name);
}

std::int32_t Day(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// sizeof gives the full length of the buffer, which works only while the field is an array inside
// the record; for a pointer it would give the pointer's size.
QString Reference(const InvoicePaymentRecord& record) {
    return TextFromBuffer(record.Pankkiviite, sizeof record.Pankkiviite);
}

QString Name(const InvoicePaymentRecord& record) {
    return TextFromBuffer(record.Asiakasnimi, sizeof record.Asiakasnimi);
}

// The 2 is the bank account number that should turn up in Pankkitili. Limits left at 0 take every
// payment.
BankFileReading ReadKtlFixture(const char* name, std::int32_t low = 0, std::int32_t high = 0) {
    const BankFileLines lines = ReadBankFileLines(PaymentFixture(name));
    EXPECT_EQ(lines.error, QString()) << name;
    return ReadKtlLines(lines.lines, 2, low, high);
}

TEST(KtlFile, ReadsEveryPaymentRecordAndPassesOverHeaderAndTrailer) {
    const BankFileReading reading = ReadKtlFixture("ktl_three_payments.txt");
    ASSERT_EQ(reading.error, QString());
    ASSERT_EQ(reading.payments.size(), 3u);
    const InvoicePaymentRecord& first = reading.payments[0].record;
    EXPECT_EQ(first.Kirjauspaiva, Day(2024, 1, 31));
    EXPECT_EQ(first.Maksupaiva, Day(2024, 1, 30));
    // The reference stays text with its leading zeros; only the range check reads it as a number.
    EXPECT_EQ(Reference(first), QStringLiteral("00000000000000012345"));
    EXPECT_EQ(Name(first), QStringLiteral("MAKSAJA OY  ")); // the twelve characters, unchanged
    // Compared exactly, so the amount has to be the very double that the literal 123.45 gives; a
    // sum built up with rounding errors would fail.
    EXPECT_EQ(first.Maksettu, 123.45);
    // The account comes from the caller's argument, and Laskuno stays 0 because reading ties no
    // payment to an invoice.
    EXPECT_EQ(first.Pankkitili, 2);
    EXPECT_EQ(first.Laskuno, 0);
    EXPECT_TRUE(reading.payments[0].euro);
    EXPECT_EQ(reading.payments[0].line, 2);
    // The reference loses its trailing blanks; the name keeps the code page's letters.
    EXPECT_EQ(Reference(reading.payments[1].record), QStringLiteral("0070014"));
    EXPECT_EQ(Name(reading.payments[1].record), QStringLiteral("MEIKÄLÄINEN "));
    EXPECT_EQ(reading.payments[1].record.Maksettu, 24.80);
    EXPECT_EQ(reading.payments[2].record.Maksettu, 100.00);

    // A file with a header and no payments is a valid empty file, not an error.
    EXPECT_TRUE(ReadKtlFixture("ktl_header_only.txt").payments.empty());
    EXPECT_EQ(ReadKtlFixture("ktl_header_only.txt").error, QString());
}

TEST(KtlFile, TheReferenceRangeTakesOnlyReferencesWithinIt) {
    struct Case {
        const char* reference;
        std::int32_t low, high;
        bool taken;
    };
    // Both ends belong to the range: with 1000 to 2000 the references 1000 and 2000 are taken and
    // 2001 is not.
    const Case cases[] = {
        {"00000000000000012345", 12000, 13000, true}, // compared as the number 12345
        {"999", 1000, 2000, false},
        {"999", 0, 2000, true}, // either limit 0: every payment
        {"999", 1000, 0, true},
        {"1000", 1000, 2000, true},
        {"2000", 1000, 2000, true},
        {"2001", 1000, 2000, false},
        {"99999999999999999999", 1, 2147483647, false}, // beyond 32 bits: above any limit
        {"RF18123", 1, 2000, false},                    // no leading digits: 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReferenceInRange(QString::fromLatin1(c.reference), c.low, c.high), c.taken) << c.reference;
    // Of the three references only 12345 lies between 1000 and 20000; 0070014 counts as 70014 and
    // falls out.
    EXPECT_EQ(ReadKtlFixture("ktl_three_payments.txt", 1000, 20000).payments.size(), 1u);
}

TEST(KtlFile, ABatchInAnotherCurrencyMarksItsPayments) {
    const BankFileReading reading = ReadKtlFixture("ktl_other_currency.txt");
    ASSERT_EQ(reading.payments.size(), 1u);
    // The payment is still read, without an error; the flag is what tells the caller that its
    // amount is not in euros.
    EXPECT_FALSE(reading.payments[0].euro);
}

TEST(BankFiles, HostileFilesAreRefusedWholeWithTheirLine) {
    struct Case {
        const char* file;
        bool ktl; // read as a reference-payment file, else as a settlement report
        const char* error;
    };
    // The noise file already fails when it is split into lines, so both readers give the same
    // text. The other faulty files pass that step and are refused by the reader.
    const Case cases[] = {
        {"ktl_truncated.txt", true, "Rivin 3 viitesuoritusta ei voi lukea: tietue on liian lyhyt."},
        {"ktl_bad_date.txt", true, "Rivin 2 viitesuoritusta ei voi lukea: päiväys ei kelpaa."},
        {"paytrail_settlement.csv", true, "Rivi 1 ei ole viitesuoritusaineiston erätietue."},
        {"ktl_three_payments.txt", false, "Rivi 1 ei ole Paytrail-tilityksen otsikkorivi."},
        {"binary_noise.bin", true, "Rivillä 2 on merkki, jota ei voi lukea."},
        {"binary_noise.bin", false, "Rivillä 2 on merkki, jota ei voi lukea."},
        {"no_such_file.txt", true, nullptr},
    };
    for (const Case& c : cases) {
        const BankFileLines lines = ReadBankFileLines(PaymentFixture(c.file));
        QString error = lines.error;
        std::size_t payments = 0;
        // Lines that carry an error are not handed on, so the first step's message is the one
        // compared.
        if (error.isEmpty()) {
            const BankFileReading reading =
                c.ktl ? ReadKtlLines(lines.lines, 0, 0, 0) : ReadPaytrailLines(lines.lines, 0);
            error = reading.error;
            payments = reading.payments.size();
        }
        // The message for the missing file holds its full path, which varies with the source tree,
        // so it is put together here and not in the table.
        const QString expected = c.error != nullptr
                                     ? QString::fromUtf8(c.error)
                                     : QStringLiteral("Tiedostoa ei voi lukea:\n") + PaymentFixture(c.file);
        EXPECT_EQ(error, expected) << c.file;
        EXPECT_EQ(payments, 0u) << c.file;
    }
}

TEST(BankFiles, LinesAreBoundedAndOnlyTextOfTheCodePagePasses) {
    // The leading 0 makes this line one character longer than allowed; the next check but one has
    // exactly the allowed length and passes.
    QByteArray longLine = "0" + QByteArray(kMaxBankFileLineLength, 'x') + "\r\n";
    EXPECT_EQ(SplitBankFileBytes("0 header\r\n" + longLine).error, QStringLiteral("Rivi 2 on liian pitkä."));
    EXPECT_EQ(SplitBankFileBytes(QByteArray(kMaxBankFileLineLength, 'x')).error, QString());
    // The byte 9D has no character in Windows-1252, the code page in which 80 is the euro sign and
    // E4 is ä.
    EXPECT_EQ(SplitBankFileBytes("ok\nbad\x9D\n").error, QStringLiteral("Rivillä 2 on merkki, jota ei voi lukea."));
    // The length is given because a plain literal would end at the zero byte and hide it from the
    // check.
    EXPECT_EQ(SplitBankFileBytes(QByteArray("a\0b", 3)).error,
              QStringLiteral("Rivillä 1 on merkki, jota ei voi lukea."));
    // A tab is allowed, the carriage return goes with the line break, and the last line counts
    // without a break after it.
    const BankFileLines text = SplitBankFileBytes("\x80 \xE4\tx\r\nlast");
    EXPECT_EQ(text.error, QString());
    EXPECT_EQ(text.lines, QStringList({QStringLiteral("€ ä\tx"), QStringLiteral("last")}));
    // Empty input gives no lines at all, not one empty line.
    EXPECT_TRUE(SplitBankFileBytes(QByteArray()).lines.isEmpty());
}

TEST(BankFiles, AFileAboveTheBoundIsNotRead) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("big.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxBankFileBytes + 10)); // sparse: nothing is written
    file.close();
    // The size has an error text of its own, different from the one for a file that cannot be
    // opened.
    EXPECT_EQ(ReadBankFileLines(file.fileName()).error, QStringLiteral("Tiedosto on liian suuri luettavaksi."));
}

TEST(PaytrailFile, QuotedFieldsHoldTheSeparatorAndDoubledQuotes) {
    struct Case {
        const char* line;
        QStringList fields;
    };
    // A separator at the end of the line adds no empty field, so "a";"b"; gives two fields, while
    // an empty quoted field is kept. Two quotes inside a quoted field stand for one.
    const Case cases[] = {
        {R"("a";"b";)", {"a", "b"}},
        {R"("a;b";"c""d";)", {"a;b", "c\"d"}},
        {R"("";x;"y")", {"", "x", "y"}},
        {R"(plain;"quoted)", {"plain", "quoted"}}, // an unended quote ends with the line
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitPaytrailFields(QString::fromUtf8(c.line)), c.fields) << c.line;
}

TEST(PaytrailFile, TakesPaymentRowsAndNamesTheRowsThatDoNotConvert) {
    const BankFileLines lines = ReadBankFileLines(PaymentFixture("paytrail_settlement.csv"));
    ASSERT_EQ(lines.error, QString());
    const BankFileReading reading = ReadPaytrailLines(lines.lines, 3);
    ASSERT_EQ(reading.error, QString());
    ASSERT_EQ(reading.payments.size(), 2u);
    const InvoicePaymentRecord& first = reading.payments[0].record;
    EXPECT_EQ(first.Maksettu, 48.50);
    // Both dates are filled with the same day, since a settlement row has one date.
    EXPECT_EQ(first.Maksupaiva, Day(2024, 3, 5));
    EXPECT_EQ(first.Kirjauspaiva, Day(2024, 3, 5));
    EXPECT_EQ(Name(first), QStringLiteral("Matti Meikäläinen"));
    EXPECT_EQ(Reference(first), QStringLiteral("VK-7001"));
    EXPECT_EQ(first.Pankkitili, 3);
    EXPECT_EQ(reading.payments[0].line, 2);
    // The row of another type between them left no row and no message.
    EXPECT_EQ(Name(reading.payments[1].record), QStringLiteral("Teppo \"Tepi\" Testaaja; Oy"));
    EXPECT_EQ(reading.payments[1].record.Maksettu, 62.00);
    EXPECT_EQ(reading.payments[1].line, 4);
    // Bad rows leave reading.error empty and the two good payments in place. In the KTL file a bad
    // date refuses everything.
    EXPECT_EQ(reading.problems,
              QStringList({QStringLiteral("Rivin 5 maksutapahtumaa ei voi lukea: numerokenttä ei ole numero."),
                           QStringLiteral("Rivin 6 maksutapahtumaa ei voi lukea: päiväys ei kelpaa.")}));

    const BankFileLines heading = ReadBankFileLines(PaymentFixture("paytrail_heading_only.csv"));
    const BankFileReading none = ReadPaytrailLines(heading.lines, 0);
    EXPECT_EQ(none.error, QString());
    EXPECT_TRUE(none.payments.empty());
    EXPECT_TRUE(none.problems.isEmpty());
}

TEST(PaytrailFile, RowsThatEndEarlyOrHaveOldYearsAndLongTexts) {
    InvoicePaymentRecord out;
    QString problem;
    // The result is 0 for a payment, 1 for a line that is passed over and 2 for a payment row that
    // does not convert, with the reason in problem.
    EXPECT_EQ(ParsePaytrailLine(QStringLiteral("\"T-100000001\";\"Maksutapahtuma\";\"1\";\"Nimi\";"), 0, out, problem),
              2);
    EXPECT_EQ(problem, QStringLiteral("rivillä on liian vähän kenttiä"));
    // The type is right as above, but the first field is shorter, so the line is passed over with
    // 1 and no missing fields are reported.
    EXPECT_EQ(ParsePaytrailLine(QStringLiteral("\"T-1\";\"Maksutapahtuma\";"), 0, out, problem), 1); // ";" at 6
    EXPECT_EQ(ParsePaytrailLine(QStringLiteral("no separator at all"), 0, out, problem), 1);
    // Both texts are longer than their fields and are cut, not refused: 40 letters to 30 and 25
    // digits to 20.
    const QString longName(40, QLatin1Char('N'));
    const QString row = QStringLiteral("\"T-100000001\";\"Maksutapahtuma\";\"1\";\"%1\";\"\";\"\";\"\";\"\";\"\";\"\";"
                                       "\"0\";\"0\";\"5\";\"EUR\";\"0024-01-02\";\"%2\";")
                            .arg(longName, QString(25, QLatin1Char('9')));
    ASSERT_EQ(ParsePaytrailLine(row, 1, out, problem), 0) << problem.toStdString();
    EXPECT_EQ(out.Maksupaiva, Day(2024, 1, 2)); // a year below 2000 gets 2000 added
    EXPECT_EQ(Name(out), QString(30, QLatin1Char('N')));
    EXPECT_EQ(Reference(out), QString(20, QLatin1Char('9')));
}

// Only a plain amount that an entry field holds becomes a payment; the rest
// are named by their line and left out, never posted as some other sum.
TEST(PaytrailFile, AmountsThatNoEntryFieldHoldsAreRefusedWithTheirLine) {
    struct Case {
        const char* amount;
        const char* problem; // empty: taken
        double taken = 0;
    };
    // A comma and a point both work as the decimal mark: 999999999,99 and 62.00 are taken. One
    // cent above the first is 1000000000,00, which is refused.
    const Case cases[] = {
        {"inf", "summa ei ole numero tai on liian suuri"},
        {"-inf", "summa ei ole numero tai on liian suuri"},
        {"nan", "summa ei ole numero tai on liian suuri"},
        {"1e18", "summa ei ole numero tai on liian suuri"},
        {"1e308", "summa ei ole numero tai on liian suuri"},
        {"99999,99999,99", "summa ei ole numero tai on liian suuri"},
        {"1000000000,00", "summa ei ole numero tai on liian suuri"},
        {"-50,00", "summa on negatiivinen"},
        {"999999999,99", "", 999999999.99},
        {"62.00", "", 62.0},
    };
    QStringList lines{QStringLiteral("\"Tilitystunnus\";\"Tyyppi\";")};
    for (const Case& c : cases)
        lines << QStringLiteral("\"TL-20240305-0001\";\"Maksutapahtuma\";\"1\";\"Nimi\";\"\";\"\";\"\";\"\";\"\";\"\";"
                                "\"0\";\"0\";\"%1\";\"EUR\";\"2024-03-05\";\"VK-1\";")
                     .arg(QString::fromLatin1(c.amount));
    const BankFileReading reading = ReadPaytrailLines(lines, 0);
    QStringList problems;
    std::vector<double> taken;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // An empty problem text marks a case whose amount should come through as a payment.
        if (*cases[i].problem != 0)
            problems << QStringLiteral("Rivin %1 maksutapahtumaa ei voi lukea: %2.")
                            .arg(i + 2)
                            .arg(QString::fromUtf8(cases[i].problem));
        else
            taken.push_back(cases[i].taken);
    }
    EXPECT_EQ(reading.problems, problems);
    std::vector<double> read;
    for (const BankFilePayment& payment : reading.payments)
        read.push_back(payment.record.Maksettu);
    // The lists are compared in order and in full, so a refused row that still left a payment,
    // with whatever sum, would show here.
    EXPECT_EQ(read, taken);
}

} // namespace
} // namespace orvel::test
