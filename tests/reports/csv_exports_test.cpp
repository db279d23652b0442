/*
 * Runs the CSV exporters for sales rows and recipes against a small database and reads the written
 * files back cell by cell. The sales tests fill a report work table with list numbers, and the
 * exporter looks up the header, rows and payments of each list. The sort and filter set on the
 * work table therefore decide which documents appear and in what order. The fixed clock and the
 * decimal settings make file names and numbers predictable.
 */
#include "reports/framework/sales_rows_csv_export.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/products/product_tables.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace orvel {
namespace {

int Day(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// The file's lines split into cells; the text is Windows-1252, whose letters
// used here are those of Latin-1.
std::vector<QStringList> ReadCsv(const QString& path) {
    QFile file(path);
    // EXPECT is used because ASSERT needs a function returning void, and this one returns the
    // lines.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    std::vector<QStringList> lines;
    // Skipping empty parts drops the piece after the final line break. A row of empty cells
    // survives, because an empty cell is written as two quote marks; those marks are kept here, so
    // tests compare against them. The split knows nothing of quoting, so test data must not
    // contain semicolons.
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines.push_back(line.split(QLatin1Char(';')));
    return lines;
}

class CsvExportsTest : public test::OlderFamilyTest {
protected:
    void SetUp() override {
        Settings().SalesPriceDecimals = 2;
        Settings().PurchasePriceDecimals = 2;
        workDir = store.path() + QStringLiteral("/raportti");
        ASSERT_TRUE(QDir().mkpath(workDir));
    }

    void AddHeader(std::int32_t lista, std::int16_t tila, const QString& orderNo) {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        COB1Myyntila h;
        h.Myyntilista = lista;
        h.Tila = tila;
        h.Kasittelija = QStringLiteral("KÄS");
        h.Laskuasnum = 77; // no such customer
        h.Laskunimi = QStringLiteral("Asiakas Oy");
        h.Tilausnumero = orderNo;
        h.Tilauspaiva = Day(2024, 11, 15);
        // Only state 210 gets an invoice number and date. Any other state leaves both at 0, which
        // the export has to show as empty cells.
        h.Laskunumero = tila == 210 ? 500 : 0;
        h.Laskupaiva = tila == 210 ? Day(2024, 11, 20) : 0;
        ASSERT_EQ(headers.AppendObject(&h), 0);
    }

    void AddRow(std::int32_t lista, std::int16_t rivi, const QString& number, double maara, double hinta) {
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        COB1Myynrivi r;
        r.Lista = lista;
        r.Rivi = rivi;
        r.Tuotenumero = number;
        r.Tuotenimi = QStringLiteral("Tuote");
        r.Maara = maara;
        r.Hinta = hinta;
        r.Ostohinta = 5.125;
        // The row id is derived from list and row, for example list 10 row 2 gives 1002. It stays
        // unique while row numbers are below 100.
        r.MyynriviID = lista * 100 + rivi;
        r.MyynriviIDOrg = r.MyynriviID;
        ASSERT_EQ(rows.AppendObject(&r), 0);
    }

    void AddPayment(std::int32_t lista, std::int32_t tosite, int day) {
        TDB1AMyynsuor payments(db(), false);
        Ready(payments);
        COB1Myynsuor p;
        p.Tosite = tosite;
        p.Myyntilista = lista;
        p.Maksupaiva = day;
        ASSERT_EQ(payments.AppendObject(&p), 0);
    }

    QString workDir;
};

TEST_F(CsvExportsTest, ExtendedSalesRowsFollowTheShownReportRows) {
    AddHeader(10, 210, QStringLiteral("T-10"));
    AddRow(10, 1, QStringLiteral("-100"), 2.5, 73.43);
    // Numbers from outside price lists that a spreadsheet would run as formulas.
    AddRow(10, 2, QStringLiteral("@SUM(1+1)"), 1, 10);
    AddRow(10, 3, QStringLiteral("+cmd|' /C calc'!A0"), 0, 10);
    // Voucher 9 is added before voucher 5, so the payment date the export picks cannot simply be
    // that of the last row added.
    AddPayment(10, 9, Day(2024, 12, 9));
    AddPayment(10, 5, Day(2024, 12, 1));
    AddHeader(20, 200, QStringLiteral("T-20"));
    AddRow(20, 1, QStringLiteral("B1"), 1, 10);
    AddHeader(40, 200, QStringLiteral("T-40")); // filtered out

    TDR3Raportti report(&database());
    report.PrepareWorkTable(QStringLiteral("RAP46"), 1);
    report.ClearWorkTable();
    // Each tuple is list, group and sum. List 40 has group 9 and falls outside the 0 to 2 range
    // applied below. Sorted by falling sum the rest are 20 (9.0), 30 (7.0) and 10 (5.0), so the
    // export must follow the report's order and not the list numbers.
    for (auto [lista, group, sum] : {std::tuple{10, 1, 5.0}, {20, 2, 9.0}, {30, 2, 7.0}, {40, 9, 1.0}}) {
        DO3Raportti row(lista);
        row.LUKU1 = group;
        row.LASKUSUMMA = sum;
        report.AppendObject(&row);
    }
    report.SortBy(191);
    report.ApplyCondition(ReportCriteria::FormatNumberRangeSql(0, 2).condition);

    TFR3KavrinExcel exporter(nullptr, db(), workDir);
    // The file name carries the time of export, so a fixed clock is needed to predict its
    // 20241115_142530 part.
    exporter.Clock = [] { return QDateTime(QDate(2024, 11, 15), QTime(14, 25, 30)); };
    const QString path = exporter.ExportSalesReport(report);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Myynti_Laaja_Csv_20241115_142530.csv"));

    const std::vector<QStringList> lines = ReadCsv(path);
    // Headings, list 20 (larger sum first), then the three rows of list 10;
    // list 30 has no document and is skipped.
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(lines[0].size(), 30);
    EXPECT_EQ(lines[0][0], QStringLiteral("Käsittelijä"));
    EXPECT_EQ(lines[0][29], QStringLiteral("Maksupäivä"));
    EXPECT_EQ(lines[1][14], QStringLiteral("T-20"));
    EXPECT_EQ(lines[1][29], QStringLiteral("\"\"")) << "an open invoice has no payment date";
    EXPECT_EQ(lines[1][27], QStringLiteral("\"\"")) << "invoice number 0 is left empty";

    const QStringList& first = lines[2];
    EXPECT_EQ(first[0], QStringLiteral("KÄS"));
    EXPECT_EQ(first[8], QStringLiteral("\"\"")) << "an unknown customer has no group";
    EXPECT_EQ(first[9], QStringLiteral("77"));
    // A product number beginning with -, @ or + gets a leading apostrophe so that a spreadsheet
    // takes it as text. Even the harmless-looking -100 is treated this way, while the negative
    // sign itself is kept.
    EXPECT_EQ(first[17], QStringLiteral("'-100"));
    EXPECT_EQ(lines[3][17], QStringLiteral("'@SUM(1+1)"));
    EXPECT_EQ(lines[4][17], QStringLiteral("'+cmd|' /C calc'!A0"));
    EXPECT_EQ(first[19], QStringLiteral("2,50"));
    // The stored price 73.43 divided by 5.94573, the fixed number of marks to a euro, is 12.35.
    // The purchase price in the next cell is not divided: 5.125 is only rounded up to 5,13.
    EXPECT_EQ(first[21], QStringLiteral("12,35"));
    EXPECT_EQ(first[22], QStringLiteral("5,13"));
    EXPECT_EQ(first[23], QStringLiteral("10"));
    EXPECT_EQ(first[24], QStringLiteral("15.11.2024"));
    EXPECT_EQ(first[28], QStringLiteral("20.11.2024"));
    EXPECT_EQ(first[29], QStringLiteral("09.12.2024")) << "the payment with the higher voucher number";
    for (int line = 2; line <= 4; ++line)
        EXPECT_EQ(lines[line][14], QStringLiteral("T-10"));
    EXPECT_EQ(lines[4][19], QStringLiteral("0,00"));

    // The same exporter is used again, so the decimals must be read at each export and not once at
    // construction. The setting asks for six and the cell stops at four.
    Settings().SalesPriceDecimals = 6;
    const std::vector<QStringList> again = ReadCsv(exporter.ExportSalesReport(report));
    EXPECT_EQ(again[2][21], QStringLiteral("12,3500")) << "at most four decimals";
}

TEST_F(CsvExportsTest, ShortExportStillWritesTheGridsFiveLines) {
    TDB1AMyyntila headers(db(), false);
    Ready(headers);
    TDB1AMyynrivi rows(db(), false);
    Ready(rows);
    TDB1AMyynsuor payments(db(), false);
    Ready(payments);
    TDR3Raportti report(&database());
    report.PrepareWorkTable(QStringLiteral("RAP45"), 1);
    // The work table is left without rows, so everything after the heading line is filler: four
    // lines of 30 empty cells, of which the last is checked.
    report.ClearWorkTable();
    TFR3KavrinExcel exporter(nullptr, db(), workDir);
    const std::vector<QStringList> lines = ReadCsv(exporter.ExportInvoicingReport(report));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], QStringList(30, QStringLiteral("\"\"")));
}

TEST_F(CsvExportsTest, RecipeBreakdownListsComponentsWithKnownProducts) {
    TDB1ATuotteet products(db(), false);
    Ready(products);
    for (auto [id, group, number] : {std::tuple{1, "R", "RESEPTI"}, {2, "O", "OSA-2"}, {3, "O", "OSA-3"}}) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Ryhmaindex = QString::fromLatin1(group);
        product.Tuotenumero = QString::fromLatin1(number);
        ASSERT_EQ(products.AppendObject(&product), 0);
    }
    TDB1AReseptit recipes(db(), false);
    Ready(recipes);
    for (int id : {1, 99}) { // 99: a recipe whose product is gone
        COB1Reseptit recipe;
        recipe.TuoteID = id;
        ASSERT_EQ(recipes.AppendObject(&recipe), 0);
    }
    TDB1AResetuot lines(db(), false);
    Ready(lines);
    // Each tuple is recipe, component product and quantity. Product 50 does not exist and recipe
    // 99 has no product of its own, so those two lines are left out and only OSA-2 and OSA-3
    // remain.
    for (auto [recipe, product, quantity] : {std::tuple{1, 2, 2.5}, {1, 3, 1.0}, {1, 50, 4.0}, {99, 2, 1.0}}) {
        COB1Resetuot line;
        line.ReseptiID = recipe;
        line.TuoteID = product;
        line.Maara = quantity;
        ASSERT_EQ(lines.AppendObject(&line), 0);
    }

    TFR3Reserittely exporter(nullptr, db(), workDir);
    const QString path = exporter.ExportRecipeBreakdown();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Reseptierittely.csv"));
    const std::vector<QStringList> csv = ReadCsv(path);
    // The heading and two components make three lines, and two filler lines of empty cells bring
    // the file up to five.
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0],
              (QStringList{"Reseptin ryhmä", "Resepti", "Reseptin tuoteosan ryhmä", "Reseptin tuoteosa", "Kpl-määrä"}));
    // Quantities are written without fixed decimals: 2.5 becomes 2,5 and 1.0 becomes 1.
    EXPECT_EQ(csv[1], (QStringList{"R", "RESEPTI", "O", "OSA-2", "2,5"}));
    EXPECT_EQ(csv[2], (QStringList{"R", "RESEPTI", "O", "OSA-3", "1"}));
    EXPECT_EQ(csv[3], QStringList(5, QStringLiteral("\"\"")));
}

} // namespace
} // namespace orvel
