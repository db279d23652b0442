#include "list_print/excel_frame.h"

#include "tests/support/qt_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel {
namespace {

QString Fixture(const char* name) {
    return QStringLiteral(ORVEL_FIXTURES "/sheets/") + QString::fromLatin1(name);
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
    EXPECT_DOUBLE_EQ(frame.CellAsFloat(4, 4), 0.0); // never set
    EXPECT_DOUBLE_EQ(frame.CellAsFloat(40, 40), 0.0);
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
    EXPECT_EQ(file.readAll(), "Resepti;\"\";\"\";\"\";\"\"\r\n\"\";2,50;\"\";\"\";\"\"\r\n" + empty + empty + empty);
}

} // namespace
} // namespace orvel
