/*
 * Builds reports from bands and callbacks, has Prepare turn them into pages of drawing operations,
 * and checks those pages directly, as PDF, as RTF and as an image. The row callbacks share a
 * counter: resetRows sets it to 0, nextRow advances it and answers whether there is a row, and the
 * text functions read it during Prepare. PageTexts and RtfPlainText reduce prepared pages and RTF
 * to plain strings. One test fills a PreparedDocument by hand to fix the order of its operations.
 */
#include "platform/print/outputs.h"
#include "platform/print/report.h"

#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The texts of one prepared page as they will be drawn.
QStringList PageTexts(const PreparedDocument& document, int index) {
    // The index counts from 0, scopes and page texts from 1, hence index + 1. Both are settled
    // here against the finished page count. The index must be below PageCount(), as the element
    // access does not check it.
    QStringList texts;
    for (const PreparedOp& op : document.pages[static_cast<size_t>(index)].ops) {
        if (const auto* text = std::get_if<PreparedText>(&op)) {
            if (IsShownOn(text->scope, index + 1, document.PageCount()))
                texts << ResolvedText(*text, index + 1, document.PageCount());
        }
    }
    return texts;
}

// A numbered list: page header with "Sivu n / m", a title band, detail rows of
// 10 mm, a last-page-only note in the page footer and a summary.
struct NumberedList {
    Report report;
    int rows = 0;
    int current = 0;
    // Adds up over runs, unlike sum: no callback sets it back, so the test reads it before its
    // second Prepare.
    int pageStarts = 0;
    double sum = 0;

    // The callbacks keep this, so a list has to stay where it was built: a copy's report would
    // still count in the first object.
    explicit NumberedList(int rowCount) : rows(rowCount) {
        report.title = QStringLiteral("Numerot");
        report.author = QStringLiteral("Testi Oy");
        auto& header = report.AddBand(BandKind::PageHeader, 15);
        auto& page = header.Add<TextItem>(QRectF(100, 0, 90, 6));
        page.pageText = [](int n, int m) { return QStringLiteral("Sivu %1 / %2").arg(n).arg(m); };
        page.font = DocumentFont(QStringLiteral("Arial"), 10);
        page.alignment = Qt::AlignRight;
        auto& title = report.AddBand(BandKind::Title, 12);
        title.Add<TextItem>(QRectF(0, 0, 100, 8)).text = QStringLiteral("Otsikko vain alussa");
        auto& detail = report.AddBand(BandKind::Detail, 10);
        auto& cell = detail.Add<TextItem>(QRectF(0, 0, 40, 6));
        cell.textFunction = [this] { return QStringLiteral("Rivi %1").arg(current); };
        // Adding after the print counts each printed row once: 60 rows give 60 * 61 / 2 = 1830.
        detail.afterPrint = [this] { sum += current; };
        auto& footer = report.AddBand(BandKind::PageFooter, 8);
        auto& last = footer.Add<TextItem>(QRectF(0, 0, 100, 6));
        last.text = QStringLiteral("Viimeinen sivu");
        last.scope = PageScope::LastPageOnly;
        auto& summary = report.AddBand(BandKind::Summary, 10);
        summary.Add<TextItem>(QRectF(0, 0, 100, 6)).textFunction = [this] {
            return QStringLiteral("Summa %1").arg(sum);
        };
        report.resetRows = [this] { current = 0; };
        // Advances before comparing: the first call after resetRows gives row 1, and with rows = 0
        // it answers false at once, so no detail is printed.
        report.nextRow = [this] { return ++current <= rows; };
        // Without this a second Prepare would go on from 1830 and show Summa 3660.
        report.beforeRun = [this] { sum = 0; };
        report.onPageStart = [this](int) { ++pageStarts; };
    }
};

TEST(ReportTest, PreparePassCountsPagesAndPlacesLastPageBlocks) {
    NumberedList list(60);
    const PreparedDocument document = list.report.Prepare();
    // 297 - 20 margins - 15 header - 8 footer = 254 mm: 25 rows a page, 24 on the first beside the title band.
    ASSERT_EQ(document.PageCount(), 3);
    EXPECT_EQ(list.pageStarts, 3);
    for (int i = 0; i < document.PageCount(); ++i) {
        const QStringList texts = PageTexts(document, i);
        EXPECT_TRUE(texts.contains(QStringLiteral("Sivu %1 / 3").arg(i + 1))) << i;
        EXPECT_EQ(texts.contains(QStringLiteral("Viimeinen sivu")), i == 2) << i;
        EXPECT_EQ(texts.contains(QStringLiteral("Otsikko vain alussa")), i == 0) << i;
    }
    // The 12 mm title leaves 242 mm on page 1, so 24 rows; page 2 takes 25 to 49, and page 3 the
    // last 11 with the summary.
    EXPECT_TRUE(PageTexts(document, 0).contains(QStringLiteral("Rivi 24")));
    EXPECT_TRUE(PageTexts(document, 1).contains(QStringLiteral("Rivi 25")));
    EXPECT_TRUE(PageTexts(document, 2).contains(QStringLiteral("Summa 1830")));
    // A second run starts its totals again.
    const PreparedDocument again = list.report.Prepare();
    EXPECT_TRUE(PageTexts(again, 2).contains(QStringLiteral("Summa 1830")));
}

TEST(ReportTest, EmptyRowsStillGiveOnePageWithItsHeader) {
    NumberedList list(0);
    const PreparedDocument document = list.report.Prepare();
    ASSERT_EQ(document.PageCount(), 1);
    EXPECT_TRUE(PageTexts(document, 0).contains(QStringLiteral("Sivu 1 / 1")));
    EXPECT_TRUE(PageTexts(document, 0).contains(QStringLiteral("Summa 0")));
}

TEST(ReportTest, BandHooksSkipPrintsAndGroupFootersFollowTheirKey) {
    Report report;
    int current = 0;
    auto& detail = report.AddBand(BandKind::Detail, 5);
    detail.Add<TextItem>(QRectF(0, 0, 40, 5)).textFunction = [&] { return QStringLiteral("R%1").arg(current); };
    detail.beforePrint = [&] { return current != 3; };
    auto& group = report.AddBand(BandKind::GroupFooter, 5);
    // The keys run 1, 1, 2, 2 over the four rows. A footer comes after R2, where the key changes,
    // and again after the last row, which has no following row to show a change. The skipped row 3
    // brings no footer of its own.
    group.groupKey = [&] { return current <= 2 ? 1 : 2; };
    group.Add<TextItem>(QRectF(0, 0, 40, 5)).text = QStringLiteral("Ryhmä");
    report.resetRows = [&] { current = 0; };
    report.nextRow = [&] { return ++current <= 4; };
    const PreparedDocument document = report.Prepare();
    EXPECT_EQ(PageTexts(document, 0), (QStringList{"R1", "R2", "Ryhmä", "R4", "Ryhmä"}));
}

TEST(ReportTest, PdfCarriesTextTitleAuthorAndPages) {
    QTemporaryDir dir;
    NumberedList list(60);
    const PreparedDocument document = list.report.Prepare();
    const QString path = dir.filePath(QStringLiteral("numerot.pdf"));
    WritePdf(document, path);
    const QStringList pages = PdfPagesText(path);
    ASSERT_EQ(pages.size(), 3);
    // The line end keeps Rivi 10 to Rivi 19 from matching.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Rivi 1\n")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Sivu 3 / 3")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Viimeinen sivu")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Viimeinen sivu")));
    EXPECT_EQ(PdfInfo(path, QStringLiteral("Title")), QStringLiteral("Numerot"));
    EXPECT_TRUE(PdfMetadata(path).contains(QStringLiteral("<rdf:li>Testi Oy</rdf:li>")));
    // A4 is 210 mm wide: 210 / 25.4 * 72 is about 595 points.
    EXPECT_TRUE(PdfInfo(path, QStringLiteral("Page size")).contains(QStringLiteral("595")));
}

// A line after coloured text, text after a line and a line of another width
// after a line: each item is drawn with its own colour and width, however the
// drawing shares pens between items. Checked on a page image at 254 dpi
// (10 pixels to the millimetre).
TEST(ReportTest, LinesAndTextsKeepTheirOwnColourAndWidthWhenDrawnInTurn) {
    PreparedDocument document;
    PreparedPage page;
    const QFont font = DocumentFont(QStringLiteral("Arial"), 28, true);
    const auto text = [&](double y, QColor color) {
        PreparedText t;
        t.rect = QRectF(10, y, 60, 14);
        t.text = QStringLiteral("MMMM");
        t.font = font;
        t.color = color;
        return t;
    };
    const auto line = [](double y, double width) {
        PreparedLine l;
        l.line = QLineF(10, y, 150, y);
        l.penWidth = width;
        return l;
    };
    // A pen left over from the item before would show as a wrong colour or width; the two 2.0
    // lines in a row cover the case where nothing changes.
    page.ops = {line(5, 1.0),  text(10, Qt::red), line(30, 1.0),     text(35, Qt::black),
                line(55, 2.0), line(65, 2.0),     text(70, Qt::blue)};
    document.pages.push_back(page);
    const QImage image = RenderPageImage(document, 0, 254);

    // Dark rows of a line's column at x = 120 mm, which no text reaches.
    const auto thickness = [&](double y) {
        // Looks 2 mm up and down from the line; the nearest other line is 10 mm off, so only one
        // is counted. The limit of 100 leaves out pale edge pixels.
        int dark = 0;
        for (int row = qRound(y * 10) - 20; row <= qRound(y * 10) + 20; ++row)
            dark += qGray(image.pixel(1200, row)) < 100 ? 1 : 0;
        return dark;
    };
    const struct {
        double y;
        int pixels;
    } lines[] = {{5, 10}, {30, 10}, {55, 20}, {65, 20}};
    for (const auto& l : lines) {
        EXPECT_NEAR(thickness(l.y), l.pixels, 2) << "line at " << l.y << " mm";
        EXPECT_EQ(QColor(image.pixel(1200, qRound(l.y * 10))), QColor(Qt::black)) << "line at " << l.y << " mm";
    }
    // The colours found in each text's box.
    const auto colours = [&](double y) {
        // The box is the text's own rectangle, x from 10 to 70 mm, and no line enters it: the one
        // at 65 mm ends at 66, the blue text's box starts at 70. Black found there would come from
        // the text.
        QSet<QRgb> found;
        for (int row = qRound(y * 10); row < qRound((y + 14) * 10); ++row)
            for (int column = 100; column < 700; ++column)
                if (image.pixel(column, row) != qRgb(255, 255, 255))
                    found.insert(image.pixel(column, row));
        return found;
    };
    EXPECT_TRUE(colours(10).contains(QColor(Qt::red).rgb()));
    EXPECT_TRUE(colours(35).contains(QColor(Qt::black).rgb()));
    EXPECT_FALSE(colours(35).contains(QColor(Qt::red).rgb()));
    EXPECT_TRUE(colours(70).contains(QColor(Qt::blue).rgb()));
    EXPECT_FALSE(colours(70).contains(QColor(Qt::black).rgb()));
}

TEST(ReportTest, WritingIntoAMissingDirectoryThrowsAFinnishError) {
    NumberedList list(1);
    const PreparedDocument document = list.report.Prepare();
    EXPECT_THROW(WritePdf(document, QStringLiteral("/nonexistent/dir/x.pdf")), PrintError);
    EXPECT_THROW(WriteRtf(document, QStringLiteral("/nonexistent/dir/x.rtf")), PrintError);
}

// Plain text of RTF: control words dropped, \uN decoded, groups of the font
// table and information left out, cells separated by a tab.
QString RtfPlainText(const QByteArray& rtf) {
    QString out;
    int depth = 0;
    // Depth of the group being left out, or -1 while text is kept. Groups nested in it lie deeper,
    // so their closing braces do not end the skipping.
    int skipDepth = -1;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            if (rtf.mid(i, 9) == "{\\fonttbl" || rtf.mid(i, 6) == "{\\info")
                if (skipDepth < 0)
                    skipDepth = depth;
            continue;
        }
        if (c == '}') {
            if (depth == skipDepth)
                skipDepth = -1;
            --depth;
            continue;
        }
        if (c == '\\') {
            int j = i + 1;
            // A backslash before a non-letter stands for that character, as in \{ and \}. Taking
            // both bytes here keeps escaped braces out of the depth count.
            if (j < rtf.size() && !QChar::isLetter(static_cast<uchar>(rtf[j]))) {
                if (skipDepth < 0)
                    out += QChar::fromLatin1(rtf[j]);
                i = j;
                continue;
            }
            while (j < rtf.size() && QChar::isLetter(static_cast<uchar>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            int k = j;
            // An optional number follows the word, then at most one space that belongs to it and
            // is not text. A missing number reads as 0.
            while (k < rtf.size() && (rtf[k] == '-' || QChar::isDigit(static_cast<uchar>(rtf[k]))))
                ++k;
            const int number = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            if (skipDepth < 0) {
                if (word == "u") {
                    out += QChar(static_cast<char16_t>(number));
                    if (k < rtf.size() && rtf[k] == '?')
                        ++k;
                } else if (word == "par" || word == "row") {
                    out += u'\n';
                } else if (word == "cell") {
                    out += u'\t';
                } else if (word == "page" || word == "sect") {
                    out += u'\f';
                }
            }
            i = k - 1;
            continue;
        }
        // Line breaks in the RTF source only wrap it; the text's own breaks come from words such
        // as \par and \row.
        if (c == '\n' || c == '\r' || skipDepth >= 0)
            continue;
        out += QChar::fromLatin1(c);
    }
    return out;
}

TEST(ReportTest, RtfHoldsTheTextsInReadingOrderWithRowsAsTables) {
    Report report;
    report.title = QStringLiteral("Lista");
    auto& header = report.AddBand(BandKind::PageHeader, 10);
    // The right-hand text is added first, yet the expected row starts with the one at x = 0:
    // position decides the order, not adding.
    header.Add<TextItem>(QRectF(120, 0, 60, 5)).text = QStringLiteral("oikealla");
    header.Add<TextItem>(QRectF(0, 0, 60, 5)).text = QStringLiteral("Yritys {Oy}");
    int current = 0;
    auto& detail = report.AddBand(BandKind::Detail, 5);
    detail.Add<TextItem>(QRectF(0, 0, 30, 5)).textFunction = [&] { return QStringLiteral("Tuote %1").arg(current); };
    auto& price = detail.Add<TextItem>(QRectF(40, 0, 30, 5));
    price.textFunction = [&] { return QStringLiteral("%1,50 €").arg(current); };
    price.alignment = Qt::AlignRight;
    report.resetRows = [&] { current = 0; };
    report.nextRow = [&] { return ++current <= 2; };
    auto& summary = report.AddBand(BandKind::Summary, 5);
    summary.Add<TextItem>(QRectF(0, 0, 60, 5)).text = QStringLiteral("Määrä yhteensä");

    const QByteArray rtf = RtfText(report.Prepare());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.contains("\\trowd"));
    EXPECT_TRUE(rtf.contains("\\qr"));
    // Each cell ends in a tab and each row in a newline, so a tab stands before a table row's line
    // end. The summary, a single text, is a plain paragraph without one.
    EXPECT_EQ(RtfPlainText(rtf), QStringLiteral("Yritys {Oy}\toikealla\t\nTuote 1\t1,50 €\t\nTuote 2\t2,50 €\t\n"
                                                "Määrä yhteensä\n"));
}

} // namespace
} // namespace orvel
