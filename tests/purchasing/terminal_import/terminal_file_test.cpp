/*
 * Pins down how the text of a terminal file becomes order lines, and how a file that cannot be
 * read is reported. A tag line sets the kind and list number that the following lines inherit, a
 * comment tag marks free text, and other lines are a barcode, a comma and a quantity. The parser
 * is tested on bytes in memory and through files on disk. A failure inside the text carries a line
 * number, while a failure of the file as a whole leaves that number at 0.
 */
#include "purchasing/terminal_import/terminal_file.h"

#include "tests/support/source_tree.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel {
namespace {

QString TerminalFixture(const char* name) {
    return test::SourceTree() + QStringLiteral("/tests/fixtures/terminal/") + QString::fromLatin1(name);
}

// The fields not set here keep their defaults, which matters because the tests compare whole lines
// for equality.
TerminalLine TerminalProductLine(std::int32_t list, std::int32_t row, TerminalKind kind, const char* barcode,
                                 double quantity) {
    TerminalLine line;
    line.list = list;
    line.row = row;
    line.kind = kind;
    line.text1 = QString::fromLatin1(barcode);
    line.quantity = quantity;
    return line;
}

// The text is cut into pieces of 36, 36 and 8 characters, 80 in all. A text of 30 characters fills
// only text1, since mid() past the end gives an empty string.
TerminalLine TerminalCommentLine(std::int32_t list, std::int32_t row, TerminalKind kind, const QString& text) {
    TerminalLine line;
    line.list = list;
    line.row = row;
    line.kind = kind;
    line.comment = true;
    line.text1 = text.mid(0, 36);
    line.text2 = text.mid(36, 36);
    line.text3 = text.mid(72, 8);
    return line;
}

constexpr TerminalKind kTerminalSales = TerminalKind::Sales;
constexpr TerminalKind kTerminalPurchase = TerminalKind::Purchase;

TEST(TerminalFile, FixtureLinesKeepTheirListKindAndFileRow) {
    const TerminalFileContent content = ReadTerminalFile(TerminalFixture("tilauspaate.txt"), TerminalTags{});
    ASSERT_TRUE(content.Ok()) << content.reason.toStdString();
    // Product lines before the first list number get list 0. Sales and purchase lines share number
    // 7001 here, so only the kind tells them apart.
    const std::vector<TerminalLine> wanted = {
        TerminalProductLine(0, 1, kTerminalSales, "4000003", 1),
        TerminalProductLine(7001, 2, kTerminalSales, "4000001", 2.5),
        TerminalCommentLine(7001, 3, kTerminalSales, QStringLiteral("Lähetä ennen joulua, kiitos...")),
        TerminalProductLine(7001, 4, kTerminalSales, "9999999", 1),
        // Row 5 is the line without a comma: numbered, not stored.
        TerminalProductLine(7001, 6, kTerminalPurchase, "4000002", 2.5),
        TerminalCommentLine(7001, 7, kTerminalPurchase, QStringLiteral("Tilaa lisää")),
        TerminalProductLine(7001, 8, kTerminalSales, "4000002", 1),
    };
    EXPECT_EQ(content.lines, wanted);
}

TEST(TerminalFile, ImportOrderGroupsEachDocumentsLinesByKindAndListInFileOrder) {
    const TerminalFileContent content = ReadTerminalFile(TerminalFixture("tilauspaate.txt"), TerminalTags{});
    std::vector<std::tuple<TerminalKind, std::int32_t, std::int32_t>> order;
    for (const TerminalLine& line : InImportOrder(content.lines))
        order.emplace_back(line.kind, line.list, line.row);
    // Row 8 is a sales line that follows the purchase rows 6 and 7 in the file. It must move up
    // beside the other sales lines of 7001 without changing their order among themselves.
    const std::vector<std::tuple<TerminalKind, std::int32_t, std::int32_t>> wanted = {
        {kTerminalSales, 0, 1},    {kTerminalSales, 7001, 2},    {kTerminalSales, 7001, 3},   {kTerminalSales, 7001, 4},
        {kTerminalSales, 7001, 8}, {kTerminalPurchase, 7001, 6}, {kTerminalPurchase, 7001, 7}};
    EXPECT_EQ(order, wanted);
}

TEST(TerminalFile, QuantitiesTakeADecimalCommaOrPointAndNothingElse) {
    // Spaces are dropped even between digits, so " 1 2 " is 12. Exponents, "inf" and "nan" are
    // refused although a plain conversion to double would take them, and an empty quantity is an
    // error, not zero.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"2,5", true, 2.5}, {"2.5", true, 2.5},  {" 1 2 ", true, 12},      {"-3", true, -3},  {"", false, 0},
        {"  ", false, 0},   {"kaksi", false, 0}, {"1,000.5", false, 0},    {"1e3", false, 0}, {"inf", false, 0},
        {"nan", false, 0},  {"2-", false, 0},    {"1000000000", false, 0},
    };
    for (const auto& c : cases) {
        // A start value that no case expects shows up a parse that reports success without storing
        // its result.
        double value = -99;
        EXPECT_EQ(ParseTerminalQuantity(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(TerminalFile, AnUnreadableLineIsNamedWithItsNumberAndEndsTheRead) {
    // The lines read before the bad one are kept, which linesBefore counts. The case with a zero
    // byte passes its length because the zero would otherwise end the string; \000 takes three
    // octal digits, so the 1 after it is text. The last case is one byte over the limit of 512.
    const struct {
        QByteArray bytes;
        int line;
        const char* reason;
        std::size_t linesBefore;
    } cases[] = {
        {"...7001\r\n4000001,2\r\n4000002,kaksi\r\n", 3, "määrä ei ole luku", 1},
        {"4000001,2\r\n...70x1\r\n", 2, "tilauksen numero ei ole kokonaisluku", 1},
        {"%%%\r\n", 1, "tilauksen numero ei ole kokonaisluku", 0},
        {"4000001,\r\n", 1, "määrä ei ole luku", 0},
        {QByteArray("1,1\n40\0001,2\n", 12), 2, "rivillä on merkkejä, jotka eivät ole tekstiä", 1},
        {"4000001,1\r\n" + QByteArray(513, 'x') + "\r\n", 2, "rivi on yli 512 merkkiä pitkä", 1},
    };
    for (const auto& c : cases) {
        const TerminalFileContent content = ParseTerminalText(c.bytes, TerminalTags{});
        EXPECT_EQ(content.failedLine, c.line) << c.bytes.toStdString();
        EXPECT_EQ(content.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(content.lines.size(), c.linesBefore);
    }
    const TerminalFileContent bad = ReadTerminalFile(TerminalFixture("tilauspaate_virhe.txt"), TerminalTags{});
    EXPECT_EQ(TerminalReadFailureText(QStringLiteral("/tmp/t.txt"), bad),
              QStringLiteral("Tiedostoa /tmp/t.txt\nei voitu lukea\nRivi 3: määrä ei ole luku"));
    // A file that cannot be opened has no line to blame, so the text gives the reason without a
    // "Rivi" part.
    const TerminalFileContent missing = ReadTerminalFile(QStringLiteral("/nonexistent/t.txt"), TerminalTags{});
    EXPECT_TRUE(missing.lines.empty());
    EXPECT_EQ(TerminalReadFailureText(QStringLiteral("/nonexistent/t.txt"), missing),
              QStringLiteral("Tiedostoa /nonexistent/t.txt\nei voitu lukea\ntiedostoa ei voi avata"));
}

TEST(TerminalFile, TagsAtTheLineStartDecideBeforeTagsInsideTheText) {
    TerminalTags tags;
    const TerminalFileContent content = ParseTerminalText("???Toimitus... huomenna\r\nx%%%12\r\n4,1\r\n", tags);
    ASSERT_TRUE(content.Ok());
    ASSERT_EQ(content.lines.size(), 2u);
    EXPECT_TRUE(content.lines[0].comment);
    EXPECT_EQ(content.lines[0].text1, QStringLiteral("Toimitus... huomenna"));
    EXPECT_EQ(content.lines[1].list, 12);
    EXPECT_EQ(content.lines[1].kind, kTerminalPurchase);
    // An empty tag marks nothing.
    tags.comment.clear();
    const TerminalFileContent plain = ParseTerminalText("???a,1\r\n", tags);
    ASSERT_EQ(plain.lines.size(), 1u);
    EXPECT_FALSE(plain.lines[0].comment);
    EXPECT_EQ(plain.lines[0].text1, QStringLiteral("???a"));
}

TEST(TerminalFile, RandomBytesAreReadOrRefusedWithALineNumber) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. Sizes run
    // from 0 to 1999 bytes.
    QRandomGenerator random(77);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random.bounded(2000)), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = static_cast<char>(random.bounded(256));
        const TerminalFileContent content = ParseTerminalText(bytes, TerminalTags{});
        if (!content.Ok()) {
            EXPECT_GT(content.failedLine, 0);
        }
    }
}

TEST(TerminalFile, TooLargeAFileIsNotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tilauspaate.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray line("4000001,1\r\n");
    // The loop writes once more when written equals the limit, so the file always ends over it, by
    // at most one line of 11 bytes.
    for (qint64 written = 0; written <= kTerminalFileLimit; written += line.size())
        file.write(line);
    file.close();
    const TerminalFileContent content = ReadTerminalFile(path, TerminalTags{});
    EXPECT_TRUE(content.lines.empty());
    EXPECT_EQ(content.failedLine, 0);
    EXPECT_EQ(content.reason, QStringLiteral("tiedosto on yli 16 Mt"));
}

TEST(TerminalFile, DeletingAMissingFileNamesItWithTheSystemsReason) {
    QString error;
    EXPECT_EQ(DeleteTerminalFile(QStringLiteral("/nonexistent/t.txt"), &error), 1);
    // The expected reason is taken from the system, so the test does not depend on the wording or
    // language of the platform's messages.
    EXPECT_EQ(error, QStringLiteral("Ei voitu poistaa tiedostoa /nonexistent/t.txt ") +
                         QString::fromLocal8Bit(std::make_error_code(std::errc::no_such_file_or_directory).message()));
}

} // namespace
} // namespace orvel
