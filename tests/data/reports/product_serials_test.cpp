/*
 * Checks the report that finds invoiced documents by a piece of text, such as a serial number, in
 * their comment rows. The fixture stores six documents that differ in product, comment text,
 * invoice number, date or header. A test prepares the work table, calls Build with a product and a
 * text, and compares the documents shown, in order. A document is found when it has the product on
 * some row, the text in some comment and an invoice number in its header.
 */
#include "data/reports/product_serials.h"

#include "tests/data/reports/report_rows_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

constexpr std::int32_t kSerialProduct = 7;

class ProductSerials : public test::OlderFamilyTest {
protected:
    ProductSerials() {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        TDB1AMyynkomm comments(db(), false);
        Ready(comments);
        // ASSERT_EQ leaves by a return that a constructor body does not allow, so the appends are
        // in lambdas that return nothing.
        const auto header = [&](std::int32_t list, std::int32_t invoice, int date) {
            COB1Myyntila h;
            h.Myyntilista = list;
            h.Laskunumero = invoice;
            h.Laskupaiva = date;
            h.Toimnimi = QStringLiteral("Toimitus %1").arg(list);
            ASSERT_EQ(headers.AppendObject(&h), 0);
        };
        const auto row = [&](std::int32_t list, int line, std::int32_t product) {
            COB1Myynrivi r;
            r.Lista = list;
            r.Rivi = static_cast<std::int16_t>(line);
            r.Tuoteindex = product;
            r.Maara = 1;
            ASSERT_EQ(rows.AppendObject(&r), 0);
        };
        const auto comment = [&](std::int32_t list, int line, const char* text) {
            COB1Kommrivi c;
            c.Lista = list;
            c.Rivi = line;
            c.Teksti = QString::fromLatin1(text);
            ASSERT_EQ(comments.AppendObject(&c), 0);
        };
        // The product on two rows, the serial on two comment rows.
        header(1, 501, test::ReportDay(2025, 3, 5));
        row(1, 1, kSerialProduct);
        row(1, 2, kSerialProduct);
        comment(1, 1, "Sarja AB1234");
        comment(1, 2, "AB123 toinen");
        // The same letters in lower case.
        header(2, 502, test::ReportDay(2025, 3, 1));
        row(2, 1, kSerialProduct);
        comment(2, 1, "ab123");
        // Not invoiced yet.
        header(3, 0, 0);
        row(3, 1, kSerialProduct);
        comment(3, 1, "AB123");
        // The comment far from the product's row, in an earlier invoice.
        header(4, 504, test::ReportDay(2025, 3, 2));
        row(4, 1, kSerialProduct);
        row(4, 2, 8);
        // Comment row 5 has no sales row of the same number: the match is by document, not by row.
        comment(4, 5, "xAB123x");
        // Another product's document.
        header(5, 505, test::ReportDay(2025, 1, 1));
        row(5, 1, 8);
        comment(5, 1, "AB123");
        // The header is gone.
        row(6, 1, kSerialProduct);
        comment(6, 1, "AB123");
    }

    // Keeps the order of the shown rows, so comparing the result checks the sorting too.
    static std::vector<std::int32_t> Lists(TDR3Raportti& table) {
        std::vector<std::int32_t> lists;
        for (const DO3Raportti& row : test::ShownRows(table))
            lists.push_back(row.LISTA);
        return lists;
    }
};

TEST_F(ProductSerials, InvoicedDocumentsWhoseCommentsHoldTheTextOncePerDocumentByInvoiceDate) {
    TDR3Tuotesarjano report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP75"), 1);
    report.Build(kSerialProduct, QStringLiteral("AB123"));
    ASSERT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> rows = test::ShownRows(report);
    ASSERT_EQ(rows.size(), 2u);
    // 2 March comes before 5 March, though invoice 504 has the higher number.
    EXPECT_EQ(rows[0].LISTA, 4);
    EXPECT_EQ(rows[0].RIVI, 0);
    EXPECT_EQ(rows[0].LASKUNO, 504);
    EXPECT_EQ(rows[0].LASKUPAIVA, test::ReportDay(2025, 3, 2));
    EXPECT_EQ(rows[0].NIMI, "Toimitus 4");
    // List 1 shows once, although both its product rows and both its comments fit.
    EXPECT_EQ(rows[1].LISTA, 1);
    EXPECT_EQ(rows[1].LASKUNO, 501);
}

TEST_F(ProductSerials, TheTextMatchesAnywhereInACommentInItsOwnLetterCase) {
    struct Case {
        const char* text;
        std::int32_t product;
        std::vector<std::int32_t> lists;
    };
    // AB123 with product 8 gives lists 5 and 4, by date again: 1 January before 2 March. An empty
    // text finds nothing rather than every comment.
    const Case cases[] = {
        {"1234", kSerialProduct, {1}},
        {"ab123", kSerialProduct, {2}},
        {"Ab123", kSerialProduct, {}},
        {"AB12345", kSerialProduct, {}},
        {"", kSerialProduct, {}},
        {"AB123", 8, {5, 4}},
        {"AB123", 0, {}},
    };
    TDR3Tuotesarjano report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP75"), 1);
    // One report object serves all cases, so each Build has to clear the lines before it: the
    // Ab123 case expects none right after a case with one. Ready is 1 even when nothing is found.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QString::fromLatin1(c.text)).arg(c.product).toStdString());
        report.Build(c.product, QString::fromLatin1(c.text));
        EXPECT_EQ(report.Ready, 1);
        EXPECT_EQ(Lists(report), c.lists);
    }
}

} // namespace
} // namespace orvel
