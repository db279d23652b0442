/*
 * Checks that workbooks survive being written and read back, and that CSV text is parsed, refused
 * or written exactly as expected. The xlsx tests write through WriteWorkbookXlsx or XlsxWriter and
 * compare what ReadXlsx returns. The CSV reading tests put raw bytes into a temporary file, so
 * that encoding, separator and line counting are all exercised, while the writing tests compare
 * the bytes from CsvBytes directly. Unreadable input must surface as a SheetError.
 */
#include "platform/sheet/csv.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include "tests/support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace orvel {
namespace {

TEST(SheetTest, XlsxRoundTripKeepsKindsSheetsAndEveryRow) {
    QTemporaryDir dir;
    Workbook book;
    Sheet first;
    first.name = QStringLiteral("Hinnasto");
    first.SetCell(0, 0, SheetCell::Text(QStringLiteral("Tuote")));
    first.SetCell(0, 1, SheetCell::Text(QStringLiteral("Hinta")));
    first.SetCell(0, 2, SheetCell::Text(QStringLiteral("Päivä")));
    for (int r = 1; r <= 1000; ++r) {
        // The angle brackets, ampersand and quotes need escaping in XML, and the Finnish letters
        // need the right encoding.
        first.SetCell(r, 0, SheetCell::Text(QStringLiteral("Tuote <%1> & \"ääkköset\"").arg(r)));
        // Multiples of 1.25 are exact in binary, so the values can be compared for equality after
        // the round trip.
        first.SetCell(r, 1, SheetCell::Number(r * 1.25));
        // The remainder moves the date by 0 to 2 days, giving February 28, February 29 and March 1
        // of a leap year.
        first.SetCell(r, 2, SheetCell::Date(QDate(2024, 2, 28).addDays(r % 3)));
    }
    first.SetCell(1001, 4, SheetCell::Boolean(true)); // a sparse last row
    Sheet second;
    second.name = QStringLiteral("Toinen");
    // Nothing is written before row 2, column 1, so this cell shows that leading gaps keep their
    // place.
    second.SetCell(2, 1, SheetCell::Number(-0.5));
    book.sheets = {first, second};

    const QString path = dir.filePath(QStringLiteral("kirja.xlsx"));
    WriteWorkbookXlsx(path, book);
    const Workbook read = ReadXlsx(path);
    ASSERT_EQ(read.sheets.size(), 2u);
    const Sheet* hinnasto = read.SheetByName(QStringLiteral("hinnasto"));
    ASSERT_NE(hinnasto, nullptr);
    // The row count is the last used index plus one: the lone cell in row 1001 makes it 1002.
    ASSERT_EQ(hinnasto->RowCount(), 1002);
    // Assertions inside the loop are fatal, so a broken round trip reports its first wrong cell
    // and not thousands.
    for (int r = 0; r <= 1000; ++r) {
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(hinnasto->Cell(r, c), first.Cell(r, c)) << r << "," << c;
    }
    EXPECT_EQ(hinnasto->Cell(1, 2).AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(hinnasto->Cell(1001, 4), SheetCell::Boolean(true));
    EXPECT_EQ(read.SheetByName(QStringLiteral("Toinen"))->Cell(2, 1), SheetCell::Number(-0.5));
    EXPECT_EQ(read.SheetByName(QStringLiteral("Puuttuu")), nullptr);
}

// Under a Finnish locale the C library prints 12.5 as "12,5": the cells and
// column widths of a spreadsheet written there still read as numbers.
TEST(SheetTest, XlsxNumbersWrittenUnderAFinnishLocaleReadBack) {
    // Copied into a string because a later setlocale call may overwrite the storage the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "fi_FI.UTF-8") == nullptr)
        GTEST_SKIP() << "no Finnish locale on this machine";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("luvut.xlsx"));
    {
        // The writer lives in its own block, so it is closed and destroyed before the file is
        // read.
        XlsxWriter writer(path);
        writer.AddSheet(QStringLiteral("Luvut"));
        writer.SetColumnWidth(0, 12.5);
        writer.WriteNumber(0, 0, 12.5, 2);
        writer.WriteNumber(1, 0, -0.25);
        writer.Close();
    }
    // Asked for before the old locale is restored; afterwards the answer would say nothing about
    // what the writer left behind.
    const std::string during = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(during, "fi_FI.UTF-8") << "the process's locale is left as it was";
    const Workbook read = ReadXlsx(path);
    ASSERT_EQ(read.sheets.size(), 1u);
    EXPECT_EQ(read.sheets[0].Cell(0, 0), SheetCell::Number(12.5));
    EXPECT_EQ(read.sheets[0].Cell(1, 0), SheetCell::Number(-0.25));
}

TEST(SheetTest, BrokenOrMissingFilesThrowFinnishErrors) {
    QTemporaryDir dir;
    const QString notZip = dir.filePath(QStringLiteral("rikki.xlsx"));
    QFile file(notZip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ei taulukko");
    file.close();
    // The name promises a spreadsheet but the content is plain text, so both readers have to
    // refuse it by its bytes.
    EXPECT_THROW(ReadXlsx(notZip), SheetError);
    EXPECT_THROW(ReadXls(notZip), SheetError);
    EXPECT_THROW(ReadWorkbook(dir.filePath(QStringLiteral("puuttuu.csv"))), SheetError);
    EXPECT_THROW(ReadWorkbook(dir.filePath(QStringLiteral("kuva.png"))), SheetError);
}

TEST(SheetTest, CsvReadsQuotesSeparatorsAndCodePages) {
    struct Case {
        const char* name;
        QByteArray bytes;
        CsvOptions options;
        std::vector<std::vector<QString>> rows;
    };
    // With default options the bytes C4 80 must become Ä and €; read as UTF-8 they would be the
    // single letter U+0100. A trailing comma yields an empty last field, and a last line without a
    // line break still counts as a row. The vertical tab literal is split in two because a b right
    // after \x0B would be taken as another hex digit.
    const Case cases[] = {
        {"semicolon, Windows-1252",
         QByteArray("Nimi;Hinta\r\n\xC4\x80s;12,5\r\n"),
         {},
         {{"Nimi", "Hinta"}, {QStringLiteral("Ä\u20ACs"), "12,5"}}},
        {"comma guessed, quoted",
         QByteArray("a,\"b,c\",\"say \"\"hi\"\"\"\nx,\"two\nlines\",\n"),
         {},
         {{"a", "b,c", "say \"hi\""}, {"x", "two\nlines", ""}}},
        {"utf-8 with a byte-order mark",
         QByteArray("\xEF\xBB\xBFP\xC3\xA4iv\xC3\xA4;1"),
         {CsvEncoding::Utf8, u';'},
         {{QStringLiteral("Päivä"), "1"}}},
        {"explicit separator wins", QByteArray("1,5;2\n"), {CsvEncoding::Windows1252, u';'}, {{"1,5", "2"}}},
        {"vertical tab is a line break",
         QByteArray("\"a\x0B"
                    "b\";c\r\n"),
         {},
         {{"a\r\nb", "c"}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("t.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const Sheet sheet = ReadCsv(path, c.options).sheets.front();
        // Fatal, so that the loops below do not compare cells of rows that were never read.
        ASSERT_EQ(sheet.RowCount(), static_cast<int>(c.rows.size())) << c.name;
        for (size_t r = 0; r < c.rows.size(); ++r) {
            for (size_t col = 0; col < c.rows[r].size(); ++col)
                EXPECT_EQ(sheet.Cell(static_cast<int>(r), static_cast<int>(col)).DisplayText(), c.rows[r][col])
                    << c.name << " " << r << "," << col;
        }
    }
}

// A quote left open would take the next lines into one cell (a product's name
// becoming "Ruuvi;4;9,5\r\nT2;x;4;8" and row T2 lost): the file is refused
// with the line where the broken field begins, and no sheet comes back.
TEST(SheetTest, CsvWithAQuoteLeftOpenIsRefusedWithItsLine) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // Counted from 1 in lines of the file, not in records.
        int line;
    };
    const Case cases[] = {
        {"never closed", QByteArray("T0;Mutteri;1;2\r\nT1;\"Ruuvi;4;9,5\r\nT2;x;4;8\r\n"), 2},
        {"closed by a later field's quote", QByteArray("T1;\"Ruuvi;4\r\nT2;\"x\";4\r\n"), 1},
        {"text after the closing quote", QByteArray("a;b\r\nc;d\r\n\"e\"f;g\r\n"), 3},
        {"after a quoted line break", QByteArray("\"two\nlines\";1\n2;\"open\n"), 3},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("t.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        try {
            ReadCsv(path);
            ADD_FAILURE() << "read";
        } catch (const SheetError& error) {
            // The whole message is compared, since the line number is what lets the user find and
            // mend the row.
            EXPECT_EQ(error.text(), QStringLiteral("Tiedoston %1 rivillä %2 on lainausmerkki, jota ei ole suljettu "
                                                   "oikein. Korjaa rivi ja lue tiedosto uudelleen.")
                                        .arg(QDir::toNativeSeparators(path))
                                        .arg(c.line));
        }
    }
    // A quote inside a field that did not begin with one is part of it, and
    // blanks after a closing quote are no more text.
    const Sheet sheet = ParseCsv(QStringLiteral("12\" putki;\"a\"  ;b\r\n"), u';');
    ASSERT_EQ(sheet.RowCount(), 1);
    EXPECT_EQ(sheet.Cell(0, 0).text, QStringLiteral("12\" putki"));
    EXPECT_EQ(sheet.Cell(0, 1).text, QStringLiteral("a"));
    EXPECT_EQ(sheet.Cell(0, 2).text, QStringLiteral("b"));
}

// Texts from outside files must open as texts: a spreadsheet runs a cell that
// begins with =, +, -, @, a tab or a carriage return as a formula.
TEST(SheetTest, CsvTextThatASpreadsheetWouldRunStaysText) {
    struct Case {
        const char* text;
        const char* written;
    };
    // A leading apostrophe marks the text, and quoting comes after it: the first case has inner
    // quotes, so the marked text is wrapped and they are doubled. A lone minus is no number and is
    // marked, while -12,50 is one with a decimal comma. Text that already starts with an
    // apostrophe does not get a second.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
        {"@SUM(1+1)", "'@SUM(1+1)"},
        {"\tx", "'\tx"},
        {"-", "'-"},
        {"-12,50", "-12,50"}, // a number stays a number
        {"+5", "+5"},
        {"Ruuvi = M8", "Ruuvi = M8"},
        {"'=jo merkitty", "'=jo merkitty"},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        sheet.SetCell(0, 0, SheetCell::Text(QString::fromUtf8(c.text)));
        EXPECT_EQ(CsvBytes(sheet, 1, 1), QByteArray(c.written) + "\r\n") << c.text;
    }
    Sheet numbers;
    // A cell of the number kind is written bare, minus sign included.
    numbers.SetCell(0, 0, SheetCell::Number(-100));
    EXPECT_EQ(CsvBytes(numbers, 1, 1), QByteArray("-100\r\n"));
    // With true as the second argument even a text that looks like a number gets the apostrophe.
    EXPECT_EQ(SpreadsheetText(QStringLiteral("-100"), true), QStringLiteral("'-100"));
}

TEST(SheetTest, CsvWriterQuotesOnlyWhatNeedsItAndPadsEmptyCells) {
    Sheet sheet;
    sheet.SetCell(0, 0, SheetCell::Text(QStringLiteral("Määrä")));
    sheet.SetCell(0, 1, SheetCell::Text(QStringLiteral("a;b")));
    sheet.SetCell(1, 0, SheetCell::Text(QStringLiteral("tuuma \"")));
    // The line break inside a cell is written as one vertical tab, so every line break in the
    // output ends a row. ReadCsv turns the tab back into a line break.
    sheet.SetCell(1, 1, SheetCell::Text(QStringLiteral("rivi\r\nkaksi")));
    sheet.SetCell(1, 2, SheetCell::Number(2.5));
    // Letters are single Windows-1252 bytes, ä being E4, and 2.5 gets a decimal comma. Empty cells
    // are written as a pair of quotes, and the third row, which the sheet does not have, is filled
    // with them up to the size asked for.
    const QByteArray expected = QByteArray("M\xE4\xE4r\xE4;\"a;b\";\"\"\r\n") + "\"tuuma \"\"\";\"rivi\x0B" +
                                "kaksi\";2,5\r\n\"\";\"\";\"\"\r\n";
    EXPECT_EQ(CsvBytes(sheet, 3, 3), expected);
}

} // namespace
} // namespace orvel
