/*
 * Builds small xlsx packages and CSV files in a temporary directory and checks how the sheet
 * readers treat input at or past their limits: broken XML, far-off cells, oversized parts, long
 * lines, UTF-16 and cancelled reads. The fixture gives each test its own directory, and its
 * ErrorOf turns a thrown SheetError into a text to compare. Cell and InlineCell make the raw cell
 * XML that the part builders wrap into a worksheet. StderrCapture redirects the process's
 * descriptor 2, so its text must be collected before anything else is meant to reach the terminal.
 * The last test needs no files and checks how sheet names are shortened and cleaned.
 */
#include "platform/sheet/sheet_names.h"
#include "platform/sheet/sheet_reader.h"

#include "tests/support/qt_print.h"
#include "tests/support/xlsx_parts.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace orvel {
namespace {

// Everything written to the process's standard error while it lives.
class StderrCapture {
public:
    // The flush sends text buffered earlier to the old destination, so it is not counted as
    // captured. Descriptor 2 is duplicated before it is replaced, since that copy is the only way
    // back.
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        // Redirecting the descriptor, not just the stream, also catches code that writes straight
        // to descriptor 2.
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { Restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and returns its bytes. Restoring comes first because it flushes what is
    // still buffered into the file; a second call returns the same bytes again.
    QByteArray Text() {
        Restore();
        // Descriptor 2 shared this file's offset, which now stands after the last captured byte.
        // Without the rewind nothing would be read.
        std::rewind(file_);
        QByteArray out;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            out.append(buffer, static_cast<qsizetype>(n));
        return out;
    }

private:
    // Runs from both Text and the destructor; the -1 left in saved_ makes the second run do
    // nothing.
    void Restore() {
        if (saved_ < 0)
            return;
        // Must come before the dup2, or buffered text would go to the terminal and be missing from
        // the capture.
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    // A duplicate of the original descriptor 2 while the capture is on, and -1 once it has been
    // put back.
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

// The value goes in unescaped and the reference unchecked, so tests can write "NaN" or a cell such
// as XFE1. With no t attribute the cell counts as a number.
QByteArray Cell(const char* ref, const QByteArray& value) {
    return QByteArray("<c r=\"") + ref + "\"><v>" + value + "</v></c>";
}

// The text is pasted in as XML, so a character reference such as &#x1; reaches the parser as one.
QByteArray InlineCell(const char* ref, const QByteArray& text) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

class SheetLimits : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The reader's error for the file, or nothing when it reads.
    std::optional<QString> ErrorOf(const QString& path, const SheetReadOptions& limits = {}) {
        // Only SheetError becomes a result. An exception of an unrelated type leaves this method
        // and fails the test.
        try {
            ReadWorkbook(path, {}, limits);
            return std::nullopt;
        } catch (const SheetError& error) {
            return error.text();
        }
    }

    QTemporaryDir dir;
};

TEST_F(SheetLimits, XmlBrokenHalfWayIsAnErrorAndNothingReachesTheTerminal) {
    const QString path = Path("rikki.xlsx");
    // Row 1 is well formed, and row 2 refers to character 1, which XML 1.0 forbids. The parser has
    // thus already passed a good row when it meets the fault.
    ASSERT_TRUE(test::WriteOneSheetXlsx(path, QStringLiteral("Sopimushinnat"),
                                        "<row r=\"1\">" + Cell("A1", "10") + "</row><row r=\"2\">" +
                                            InlineCell("B2", "a&#x1;b") + "</row><row r=\"3\">" + Cell("A3", "10") +
                                            "</row>"));
    // The program's own log may go to the terminal; the parser's voice may not.
    QLoggingCategory::setFilterRules(QStringLiteral("orvel.sheet.warning=false"));
    StderrCapture capture;
    const std::optional<QString> error = ErrorOf(path);
    // Taken before the assertions, so that stderr is back in place when they report.
    const QByteArray printed = capture.Text();
    // The filter rules belong to the whole process. A failing ASSERT returns at once, so resetting
    // them after it could leave later tests without the warning.
    QLoggingCategory::setFilterRules(QString());
    ASSERT_TRUE(error.has_value()) << "the rows before the fault must not come back as a sheet";
    EXPECT_TRUE(error->contains(QLatin1String("ei ole kelvollinen xlsx-taulukko"))) << error->toStdString();
    EXPECT_TRUE(error->contains(QLatin1String("xl/worksheets/sheet1.xml"))) << error->toStdString();
    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
}

TEST_F(SheetLimits, FilesPastTheLimitsAreRefusedQuickly) {
    SheetReadOptions small;
    // This is 65536 bytes, the number in the expected message; bigText, at 102400 bytes, is over
    // it.
    small.maxPartBytes = 64 * 1024;
    // Gaps count towards this limit. Column ALM is 1 * 676 + 12 * 26 + 13 = 1001, so a sheet with
    // only ALM1 and A2 written is already over 1000.
    small.maxCells = 1000;
    const QByteArray bigText(100 * 1024, 'x');
    const QByteArray sheet1 = test::WorksheetXml("<row r=\"1\">" + Cell("A1", "1") + "</row>");
    // Empty limits leave the reader's defaults in force.
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> parts;
        SheetReadOptions limits;
        const char* error; // a part of the expected text
    };
    // Wraps rows in a workbook with the single sheet S, so the cases using it differ only in their
    // row XML.
    auto oneSheet = [&](const QByteArray& rows) {
        return std::vector<std::pair<QString, QByteArray>>{
            {QStringLiteral("xl/workbook.xml"), test::WorkbookXml({QStringLiteral("S")})},
            {QStringLiteral("xl/worksheets/sheet1.xml"), test::WorksheetXml(rows)}};
    };
    QByteArray sameTarget = "<Relationships>";
    QByteArray listed = "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                        "<sheets>";
    // Sheets S0 to S4999 have ids rId0 to rId4999, and each id leads to the same part. A small
    // archive would thus have one worksheet read 5000 times.
    for (int i = 0; i < 5000; ++i) {
        sameTarget += "<Relationship Id=\"rId" + QByteArray::number(i) + "\" Target=\"worksheets/sheet1.xml\"/>";
        listed += "<sheet name=\"S" + QByteArray::number(i) + "\" r:id=\"rId" + QByteArray::number(i) + "\"/>";
    }
    // The column cases go far past the edge and just past it: XFD is column 24 * 676 + 6 * 26 + 4
    // = 16384, so XFE is 16385. Row 1048577 is likewise one past the last row, 1048576. Two
    // billion still fits a signed 32-bit integer, so that case tests the range and not number
    // overflow.
    const Case cases[] = {
        {"column AAAAA", oneSheet("<row r=\"1\">" + Cell("AAAAA1", "1") + "</row>"), {}, "rajojen ulkopuolella"},
        {"column XFE", oneSheet("<row r=\"1\">" + Cell("XFE1", "1") + "</row>"), {}, "rajojen ulkopuolella"},
        {"cell row 2e9", oneSheet("<row>" + Cell("A2000000000", "1") + "</row>"), {}, "rajojen ulkopuolella"},
        {"row element 2e9", oneSheet("<row r=\"2000000000\"><c><v>1</v></c></row>"), {}, "rajojen ulkopuolella"},
        {"row 1048577", oneSheet("<row>" + Cell("A1048577", "1") + "</row>"), {}, "rajojen ulkopuolella"},
        {"a cell longer than a spreadsheet holds",
         oneSheet("<row>" + InlineCell("A1", QByteArray(40000, 'N')) + "</row>"),
         {},
         "yli 32767 merkkiä"},
        {"a shared string part past the inflation cap",
         {{QStringLiteral("xl/workbook.xml"), test::WorkbookXml({QStringLiteral("S")})},
          {QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t>" + bigText + "</t></si></sst>"},
          {QStringLiteral("xl/worksheets/sheet1.xml"), sheet1}},
         small,
         "liian suuri (yli 65536 tavua purettuna)"},
        {"more cells than allowed", oneSheet("<row>" + Cell("ALM1", "1") + Cell("A2", "1") + "</row>"), small,
         "liian suuri luettavaksi (yli 1000 solua)"},
        {"one part listed 5000 times",
         {{QStringLiteral("xl/workbook.xml"), listed + "</sheets></workbook>"},
          {QStringLiteral("xl/_rels/workbook.xml.rels"), sameTarget + "</Relationships>"},
          {QStringLiteral("xl/worksheets/sheet1.xml"), sheet1}},
         {},
         "ei ole kelvollinen xlsx-taulukko"},
    };
    for (const Case& c : cases) {
        const QString path = Path("raja.xlsx");
        ASSERT_TRUE(test::WriteXlsxParts(path, c.parts)) << c.name;
        const std::optional<QString> error = ErrorOf(path, c.limits);
        // Fatal, because the next line dereferences the error.
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_TRUE(error->contains(QString::fromUtf8(c.error))) << c.name << ": " << error->toStdString();
    }
    // At the limits themselves the cells are read.
    const QString path = Path("reuna.xlsx");
    ASSERT_TRUE(test::WriteOneSheetXlsx(path, QStringLiteral("S"), "<row>" + Cell("XFD1", "7") + "</row>"));
    // XFD1 is the last column, at zero-based index 16383.
    EXPECT_EQ(ReadXlsx(path).sheets[0].Cell(0, kSheetMaxColumns - 1), SheetCell::Number(7));
}

// A small file that inflates to far more than a part may hold is refused from
// the sizes its archive declares, before anything is inflated: no progress
// is ever told.
TEST_F(SheetLimits, AZipBombIsRefusedBeforeItInflates) {
    SheetReadOptions small;
    small.maxPartBytes = 64 * 1024;
    int told = 0;
    // Returning true lets the read go on, so the counter only observes and cannot itself cause the
    // exception.
    small.progress = [&told](std::int64_t, std::int64_t) {
        ++told;
        return true;
    };
    // Each row is 26 bytes, so the part holds over 1040000 bytes, about sixteen times the cap, yet
    // the repetition compresses very well.
    QByteArray rows;
    for (int r = 1; r <= 40000; ++r)
        rows += "<row><c><v>0</v></c></row>";
    const QString path = Path("pommi.xlsx");
    ASSERT_TRUE(test::WriteOneSheetXlsx(path, QStringLiteral("S"), rows));
    // With the file on disk under the cap, the refusal can only be due to the unpacked size.
    ASSERT_LT(QFile(path).size(), small.maxPartBytes) << "the archive itself is small";
    const QString expected = QStringLiteral("Tiedoston %1 osa xl/worksheets/sheet1.xml on liian suuri (yli 65536 "
                                            "tavua purettuna)")
                                 .arg(QDir::toNativeSeparators(path));
    // Both ways of reading must refuse with the same text: the whole workbook first, then row by
    // row.
    for (const bool rowByRow : {false, true}) {
        try {
            if (rowByRow)
                ReadSheetRows(
                    path, QString(), [](int, std::vector<SheetCell>&) {}, {}, small);
            else
                ReadXlsx(path, small);
            // Not fatal, so the second way is still tried when the first one wrongly succeeds.
            ADD_FAILURE() << "read";
        } catch (const SheetError& error) {
            EXPECT_EQ(error.text(), expected);
        }
    }
    EXPECT_EQ(told, 0);
}

// Row by row, only the chosen sheet is read and no row is kept: each comes
// once, in order, with its cells by column.
TEST_F(SheetLimits, ASheetIsReadRowByRow) {
    const QString path = Path("rivit.xlsx");
    // The second sheet leaves out B1 and rows 2 and 3, to show how gaps in a row and between rows
    // are told.
    ASSERT_TRUE(test::WriteXlsxParts(
        path,
        {{QStringLiteral("xl/workbook.xml"), test::WorkbookXml({QStringLiteral("Eka"), QStringLiteral("Toka")})},
         {QStringLiteral("xl/worksheets/sheet1.xml"), test::WorksheetXml("<row r=\"1\">" + Cell("A1", "9") + "</row>")},
         {QStringLiteral("xl/worksheets/sheet2.xml"),
          test::WorksheetXml("<row r=\"1\">" + Cell("A1", "1") + Cell("C1", "3") + "</row><row r=\"4\">" +
                             InlineCell("B4", "neljä") + "</row>")}}));
    std::vector<std::pair<int, std::vector<SheetCell>>> seen;
    // The cells are copied out of the callback's argument, so what is kept does not depend on the
    // reader's vector afterwards.
    auto keep = [&seen](int row, std::vector<SheetCell>& cells) { seen.emplace_back(row, cells); };
    // The name is given in lower case on purpose: sheets are found regardless of case.
    ReadSheetRows(path, QStringLiteral("toka"), keep);
    ASSERT_EQ(seen.size(), 2u);
    // Row numbers are zero-based and missing rows are skipped, so r="1" and r="4" arrive as 0 and
    // 3.
    EXPECT_EQ(seen[0].first, 0);
    // The missing B1 becomes an empty cell so that C1 keeps index 2. A row ends at its last
    // written cell, which is why the next one has two cells and not three.
    EXPECT_EQ(seen[0].second, (std::vector<SheetCell>{SheetCell::Number(1), SheetCell(), SheetCell::Number(3)}));
    EXPECT_EQ(seen[1].first, 3);
    EXPECT_EQ(seen[1].second, (std::vector<SheetCell>{SheetCell(), SheetCell::Text(QStringLiteral("neljä"))}));

    seen.clear();
    // A null name chooses the first sheet.
    ReadSheetRows(path, QString(), keep);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, std::vector<SheetCell>{SheetCell::Number(9)});

    try {
        ReadSheetRows(path, QStringLiteral("Kolmas"), keep);
        ADD_FAILURE() << "read";
    } catch (const SheetError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Tiedostossa rivit.xlsx ei ole taulukkoa Kolmas"));
    }

    // A CSV file's one sheet is named after the file; its empty lines are rows.
    const QString csv = Path("lista.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a;b\r\n\r\n;c\r\n");
    file.close();
    seen.clear();
    ReadSheetRows(csv, QStringLiteral("LISTA"), keep);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].first, 1);
    // An empty CSV line is delivered with no cells, unlike a row absent from an xlsx sheet, which
    // is not delivered.
    EXPECT_TRUE(seen[1].second.empty());
    EXPECT_EQ(seen[2].second, (std::vector<SheetCell>{SheetCell(), SheetCell::Text(QStringLiteral("c"))}));
    // A wrong name is refused even though the file has only one sheet to offer.
    EXPECT_THROW(ReadSheetRows(csv, QStringLiteral("Muu"), keep), SheetError);
}

TEST_F(SheetLimits, NumbersNoSpreadsheetHoldsStayTextAndProgressCanStopTheRead) {
    const QString path = Path("luvut.xlsx");
    QByteArray rows;
    for (int r = 1; r <= 2000; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\">" + Cell(QByteArray("A" + QByteArray::number(r)), "1.5") +
                "</row>";
    // 1e999 is beyond the largest double, about 1.8e308, and NaN is no number at all. Both must
    // come back as the text that was written.
    rows += "<row r=\"2001\">" + Cell("A2001", "1e999") + Cell("B2001", "NaN") + "</row>";
    ASSERT_TRUE(test::WriteOneSheetXlsx(path, QStringLiteral("S"), rows));
    std::vector<std::int64_t> seen;
    SheetReadOptions watched;
    watched.progress = [&](std::int64_t done, std::int64_t total) {
        EXPECT_LE(done, total);
        // Kept in thousandths of the total. As done never exceeds total, a last value of 1000
        // means the two were equal.
        seen.push_back(done * 1000 / total);
        return true;
    };
    const Sheet sheet = ReadXlsx(path, watched).sheets[0];
    EXPECT_EQ(sheet.Cell(2000, 0), SheetCell::Text(QStringLiteral("1e999")));
    EXPECT_EQ(sheet.Cell(2000, 1), SheetCell::Text(QStringLiteral("NaN")));
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1000);

    int calls = 0;
    SheetReadOptions cancelling;
    // The first call returns true and the second false, so the read is stopped after it has begun.
    cancelling.progress = [&](std::int64_t, std::int64_t) { return ++calls < 2; };
    EXPECT_THROW(ReadXlsx(path, cancelling), SheetCancelled);
}

TEST_F(SheetLimits, CsvBoundsItsLinesAndReadsOrRefusesUtf16) {
    // The file is closed when the lambda returns, which flushes its bytes before the caller reads
    // the path.
    auto write = [&](const QByteArray& bytes) {
        const QString path = Path("t.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    SheetReadOptions small;
    small.maxLineBytes = 1000;
    // The first line is short and the second has 5000 bytes against a limit of 1000; the message
    // counts lines from 1.
    const std::optional<QString> longLine = ErrorOf(write("a;b\r\n" + QByteArray(5000, 'x') + "\r\n"), small);
    ASSERT_TRUE(longLine.has_value());
    EXPECT_TRUE(longLine->contains(QStringLiteral("rivi 2 on liian pitkä"))) << longLine->toStdString();

    // 20000 separators make 20001 fields, more than the 16384 columns. The default limits apply,
    // so the column check is what answers.
    const std::optional<QString> wide = ErrorOf(write(QByteArray(20000, ';') + "\r\n"));
    ASSERT_TRUE(wide.has_value());
    EXPECT_TRUE(wide->contains(QLatin1String("rajojen ulkopuolella"))) << wide->toStdString();

    const QString text = QStringLiteral("Päivä;1\r\nÄ;2\r\n");
    for (const bool little : {true, false}) {
        // The byte-order mark tells the order: FF FE for low byte first, FE FF for high byte
        // first.
        QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (QChar c : text) {
            // Each 16-bit unit is split by hand: ä, U+00E4, becomes E4 00 in little-endian order
            // and 00 E4 in big-endian.
            const char low = static_cast<char>(c.unicode() & 0xFF);
            const char high = static_cast<char>(c.unicode() >> 8);
            bytes.append(little ? low : high).append(little ? high : low);
        }
        const Sheet sheet = ReadCsv(write(bytes)).sheets[0];
        EXPECT_EQ(sheet.Cell(0, 0).text, QStringLiteral("Päivä")) << little;
        EXPECT_EQ(sheet.Cell(1, 1).text, QStringLiteral("2")) << little;
    }
    // The same kind of text with zero high bytes but no mark is refused, with a message that names
    // UTF-16.
    QByteArray noMark;
    for (char c : QByteArray("A;1\r\n"))
        noMark.append(c).append('\0');
    const std::optional<QString> unmarked = ErrorOf(write(noMark));
    ASSERT_TRUE(unmarked.has_value());
    EXPECT_TRUE(unmarked->contains(QLatin1String("UTF-16"))) << unmarked->toStdString();
}

TEST(SheetNames, CutBetweenWholeCharactersAndLeaveHiddenControlsOut) {
    struct Case {
        QString name;
        QString clean;
    };
    // One character, but two UTF-16 units.
    const QString emoji = QStringLiteral("\U0001F600");
    // Names hold at most 31 UTF-16 units. 29 letters and one emoji make exactly 31, so the second
    // emoji goes; after 30 letters an emoji would end at 32 and is dropped whole. An e with a
    // combining accent is likewise kept or dropped as one.
    const Case cases[] = {
        {QStringLiteral("Asiakkaan sopimushinnat"), QStringLiteral("Asiakkaan sopimushinnat")},
        {QStringLiteral("Laskutusraportti ajalta 1.1.2024 - 31.12.2024"),
         QStringLiteral("Laskutusraportti ajalta 1.1.202")},
        {QString(29, u'a') + emoji + emoji, QString(29, u'a') + emoji},
        {QString(30, u'a') + emoji, QString(30, u'a')},
        {QString(30, u'a') + QStringLiteral("e\u0301x"), QString(30, u'a')},
        {QStringLiteral("abc\u202Etxt.exe"), QStringLiteral("abctxt.exe")},
        {QStringLiteral("'Lainattu'"), QStringLiteral("Lainattu")},
        {QStringLiteral("[]:*?/\\"), QStringLiteral("Taulukko3")},
        {QString(), QStringLiteral("Taulukko3")},
    };
    for (const Case& c : cases) {
        // The 3 is the number in the fallback name Taulukko3, used when cleaning leaves nothing.
        EXPECT_EQ(CleanSheetName(c.name, 3), c.clean) << c.name.toStdString();
        EXPECT_TRUE(CleanSheetName(c.name, 3).isValidUtf16()) << c.name.toStdString();
    }
}

} // namespace
} // namespace orvel
