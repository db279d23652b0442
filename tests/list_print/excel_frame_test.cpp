/*
 * Checks the sheet grid that imports read from: loading a sheet from a file, turning cell texts
 * into numbers, setting cells and saving as CSV. Cells are addressed column first, then row, both
 * from zero, while the expected tables are indexed row first. Cells read back as text, and the
 * numeric reads parse that text with a decimal comma. Each test builds its own grid, so no cell
 * carries over between tests.
 */
#include "list_print/excel_frame.h"

#include "platform/sheet/sheet_reader.h"
#include "tests/support/qt_print.h"
#include "tests/support/source_tree.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvel {
namespace {

QString Fixture(const char* name) {
    return test::SourceTree() + QStringLiteral("/tests/fixtures/sheets/") + QString::fromLatin1(name);
}

// The price list fixture: headings and three products, the same in all three
// file kinds (the .xls was converted from the .csv, the .xlsx written by the
// program's own writer with numbers as numbers).
TEST(ExcelFrameTest, XlsXlsxAndCsvGiveTheSameCells) {
    const char* const files[] = {"hinnasto.xlsx", "hinnasto.xls", "hinnasto.csv"};
    const QStringList expected[] = {
        {"Tuotenumero", "Nimi", "Hinta", "Määrä"},
        {"A-100", "Ruuvi 5 mm", "12,5", "100"},
        {"B-200", "Mutteri \"iso\"", "1234,5", ""},
        {"C-300", "Äes; kaksi", "0,05", "7"},
    };
    for (const char* file : files) {
        TVEK3ExcelFrame frame;
        frame.LoadSheet(Fixture(file));
        ASSERT_EQ(frame.RowCount(), 4) << file;
        ASSERT_EQ(frame.ColumnCount(), 4) << file;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(frame.Cell(c, r), expected[r][c]) << file << " " << r << "," << c;
        }
        EXPECT_DOUBLE_EQ(frame.CellAsFloat(2, 1), 12.5) << file;
        EXPECT_DOUBLE_EQ(frame.CellAsFloat(2, 2), 1234.5) << file;
        EXPECT_DOUBLE_EQ(frame.CellAsFloat(3, 2), 0.0) << file;
        EXPECT_DOUBLE_EQ(frame.CellAsFloat(3, 3), 7.0) << file;
    }
}

TEST(ExcelFrameTest, ASheetIsChosenByNameAndAMissingOneIsAnError) {
    TVEK3ExcelFrame frame;
    frame.LoadSheet(Fixture("hinnasto.xlsx"), QStringLiteral("Toinen"));
    EXPECT_EQ(frame.Cell(0, 0), QStringLiteral("Toinen taulukko"));
    EXPECT_THROW(frame.LoadSheet(Fixture("hinnasto.xlsx"), QStringLiteral("Kolmas")), SheetError);
}

TEST(ExcelFrameTest, CellAsFloatReadsTheTextWithADecimalComma) {
    struct Case {
        const char* text;
        double value;
    };
    // The whole text has to be a number, so 12,5 kg gives 0 and not 12,5, and a point is no
    // decimal sign. Plain and no-break spaces may group the digits. The literal with the no-break
    // space is split because a hex escape takes in every hex digit that follows, here the zeros.
    const Case cases[] = {
        {" 12,5 ", 12.5},
        {"1 234,50", 1234.5},
        {"-3", -3.0},
        {"", 0.0},
        {"   ", 0.0},
        {"abc", 0.0},
        {"12,5 kg", 0.0},
        {"1\xC2\xA0"
         "000",
         1000.0},
        {"12.5", 0.0},
    };
    TVEK3ExcelFrame frame;
    for (const Case& c : cases) {
        frame.SetCell(1, 1, QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(frame.CellAsFloat(1, 1), c.value) << c.text;
    }
    // The first is the last cell of a new five by five grid, the second lies far outside it; both
    // read as zero without an error.
    EXPECT_DOUBLE_EQ(frame.CellAsFloat(4, 4), 0.0); // never set
    EXPECT_DOUBLE_EQ(frame.CellAsFloat(40, 40), 0.0);
}

// Amounts, prices, quantities and rates of an import come through here: a
// number no stored field holds is told apart from a text that is no number.
TEST(ExcelFrameTest, ReadCellNumberTellsEmptyNumberTextAndUnstorableApart) {
    using Reading = TVEK3ExcelFrame::CellNumber::Reading;
    struct Case {
        const char* text;
        Reading reading;
        double value;
    };
    // The limit is 999999999,99 on both sides of zero, so 1000000000 is already a cent too much.
    // 1e308 still fits a double and 1e999 does not, yet both are Unstorable. The short inf is read
    // as a value out of range, whereas the long Infinity is just text.
    const Case cases[] = {
        {"", Reading::Empty, 0},
        {" 12,5 ", Reading::Number, 12.5},
        {"999 999 999,99", Reading::Number, 999999999.99},
        {"-999999999,99", Reading::Number, -999999999.99},
        {"1000000000", Reading::Unstorable, 0},
        {"inf", Reading::Unstorable, 0},
        {"-inf", Reading::Unstorable, 0},
        {"NaN", Reading::Unstorable, 0},
        {"1e308", Reading::Unstorable, 0},
        {"1e999", Reading::Unstorable, 0},
        {"abc", Reading::NotANumber, 0},
        {"12.5", Reading::NotANumber, 0},
        {"Infinity", Reading::NotANumber, 0},
    };
    TVEK3ExcelFrame frame;
    for (const Case& c : cases) {
        frame.SetCell(2, 3, QString::fromUtf8(c.text));
        const TVEK3ExcelFrame::CellNumber cell = frame.ReadCellNumber(2, 3);
        EXPECT_EQ(cell.reading, c.reading) << c.text;
        EXPECT_DOUBLE_EQ(cell.value, c.value) << c.text;
        // The plain read agrees with the detailed one: whatever is not a storable number comes out
        // as zero, so only the reading tells a real zero from a bad cell.
        EXPECT_DOUBLE_EQ(frame.CellAsFloat(2, 3), c.value) << c.text;
    }
    frame.SetCell(2, 3, QStringLiteral("inf"));
    // The message takes row before column, the reverse of the grid calls, and shows both as a user
    // sees them: row 3 becomes Rivi 4 and column 2 becomes C.
    EXPECT_EQ(UnstorableCellText(3, 2, frame.ReadCellNumber(2, 3)),
              QStringLiteral("Rivi 4, sarake C: 'inf' ei ole luku, jonka voi tallentaa; luvun pitää olla välillä "
                             "-999999999,99 ja 999999999,99"));
    // Twenty cells are named, the rest counted.
    ReadAsZeroCells zeros;
    QString expected = QStringLiteral("Näissä soluissa ei ollut lukua, ja ne luettiin nollaksi:");
    for (int i = 0; i < 23; ++i) {
        zeros.Add(QStringLiteral("Rivi %1, sarake D: 'x'").arg(i + 1));
        if (i < ReadAsZeroCells::kListed)
            expected += QStringLiteral("\nRivi %1, sarake D: 'x'").arg(i + 1);
    }
    // The count keeps rising after the list is full: 23 added less 20 listed leaves the 3 in the
    // closing line.
    expected += QStringLiteral("\n... ja 3 muuta solua\nKorjaa solut ja lue tiedosto uudelleen, jos nolla ei ole "
                               "oikea arvo.");
    EXPECT_EQ(zeros.count, 23);
    EXPECT_EQ(zeros.Notice(), expected);
}

// The grid keeps each row's texts in one block: cells set in any order, past
// the end, over others and in any script read back as they were set.
TEST(ExcelFrameTest, CellsReadBackAsSetInAnyOrder) {
    TVEK3ExcelFrame frame;
    frame.SetCell(3, 2, QStringLiteral("d"));
    frame.SetCell(0, 2, QStringLiteral("Äänekoski €"));
    frame.SetCell(1, 2, QStringLiteral("b"));
    frame.SetCell(7, 2, QStringLiteral("h"));
    frame.SetCell(3, 2, QStringLiteral("dd"));
    // Emptying a cell between two filled ones must not shift its neighbours.
    frame.SetCell(1, 2, QString());
    frame.SetCell(0, 9, QStringLiteral("yksin"));
    const QStringList row = {"Äänekoski €", "", "", "dd", "", "", "", "h"};
    for (int c = 0; c < row.size(); ++c)
        EXPECT_EQ(frame.Cell(c, 2), row[c]) << c;
    EXPECT_EQ(frame.Cell(8, 2), QString());
    EXPECT_EQ(frame.Cell(0, 9), QStringLiteral("yksin"));
    EXPECT_EQ(frame.Cell(0, 5), QString());
    // Row 9 and column 7 are the highest set, which gives 10 rows and 8 columns; rows in between
    // exist but are empty.
    EXPECT_EQ(frame.RowCount(), 10);
    EXPECT_EQ(frame.ColumnCount(), 8);
}

// Loading tells its progress, and a No from it stops the load with nothing kept.
TEST(ExcelFrameTest, ALoadCanBeFollowedAndStopped) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pitka.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int r = 0; r < 20000; ++r)
        file.write(QByteArray("T-") + QByteArray::number(r) + ";Ruuvi;" + QByteArray::number(r) + ",5\r\n");
    // Closing flushes the buffered rows; before that the load could see a shorter file.
    file.close();

    TVEK3ExcelFrame frame;
    std::vector<std::int64_t> seen;
    frame.LoadSheet(path, QString(), [&seen](std::int64_t done, std::int64_t total) {
        seen.push_back(done * 1000 / total);
        return true;
    });
    EXPECT_EQ(frame.RowCount(), 20000);
    EXPECT_EQ(frame.Cell(2, 19999), QStringLiteral("19999,5"));
    // Three calls are also what the stop below needs, since its callback refuses on the third.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1000);

    int calls = 0;
    EXPECT_THROW(frame.LoadSheet(path, QString(), [&calls](std::int64_t, std::int64_t) { return ++calls < 3; }),
                 SheetCancelled);
    // T-0 from the first load stood here, so a stopped load drops the earlier cells as well.
    EXPECT_EQ(frame.Cell(0, 0), QString());
}

TEST(ExcelFrameTest, ANewGridHasFiveRowsAndColumnsAndWritesThemAllAsCsv) {
    QTemporaryDir dir;
    TVEK3ExcelFrame frame;
    EXPECT_EQ(frame.RowCount(), 5);
    EXPECT_EQ(frame.ColumnCount(), 5);
    frame.SetCell(0, 0, QStringLiteral("Resepti"));
    frame.SetFloat(1, 1, 2.5);
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vanha sisältö joka on pidempi kuin uusi tiedosto ja korvataan kokonaan");
    old.close();
    frame.SaveAsCsv(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray empty = "\"\";\"\";\"\";\"\";\"\"\r\n";
    // Filled cells go out bare and empty ones as a pair of quotes, with 2.5 written as 2,50. All
    // five rows appear, although only two were touched.
    EXPECT_EQ(file.readAll(), "Resepti;\"\";\"\";\"\";\"\"\r\n\"\";2,50;\"\";\"\";\"\"\r\n" + empty + empty + empty);
}

} // namespace
} // namespace orvel
