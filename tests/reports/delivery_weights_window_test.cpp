/*
 * Tests the report that lists invoiced sales orders with their row counts and delivery weights.
 * The fixture stores one product with a unit weight and three orders that use it, and the window
 * joins them into one grid line per order when its build action is triggered. The same built rows
 * then feed the footer, the print subtitle and the spreadsheet export, so the build has to come
 * before these checks.
 */
#include "reports/sales/delivery_weights_window.h"

#include "core/date_helpers.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/sheet/sheet_reader.h"
#include "reports/reports_subsystem.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/reports/report_window_fixture.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace orvel {
namespace {

int WeightDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// Makes PrintSubtitle callable from the tests and inherits the window's constructors unchanged.
struct WeightsWindow : TUIR3Tilauspainot {
    using TUIR3Tilauspainot::PrintSubtitle;
    using TUIR3Tilauspainot::TUIR3Tilauspainot;
};

class DeliveryWeightsWindow : public test::ReportWindowFixture {
protected:
    DeliveryWeightsWindow() {
        TDB1ATuotteet products(db(), false);
        Ready(products);
        COB1Tuotteet product;
        product.TuoteID = 1;
        product.Yksikkopainokg = 1.25;
        // EXPECT is used throughout because ASSERT returns from the function and so does not
        // compile in a constructor.
        EXPECT_EQ(products.AppendObject(&product), 0);
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        // Three orders invoiced in March, of 1, 2 and 3 rows of 2 units each.
        std::int16_t line = 0;
        for (std::int32_t list = 1; list <= 3; ++list) {
            COB1Myyntila header;
            header.Myyntilista = list;
            // Invoice numbers fall as lists and dates rise: list 1 gets 899 and list 3 gets 897.
            // The grid's order therefore shows which of them it sorts by.
            header.Laskunumero = 900 - list;
            header.Laskupaiva = WeightDay(2025, 3, list);
            header.Laskunimi = QStringLiteral("Asiakas %1").arg(list);
            EXPECT_EQ(headers.AppendObject(&header), 0);
            for (int n = 0; n < list; ++n) {
                COB1Myynrivi row;
                row.Lista = list;
                // The row number runs on across orders, 1 for the first, 2 and 3 for the second, 4
                // to 6 for the third, so no number repeats.
                row.Rivi = ++line;
                row.Tuoteindex = 1;
                row.Maara = 2;
                EXPECT_EQ(rows.AppendObject(&row), 0);
            }
        }
    }
};

TEST_F(DeliveryWeightsWindow, BuildsFromAStartDateAndTotalsRowsAndWeight) {
    WeightsWindow report(nullptr, db());
    EXPECT_EQ(report.WindowId, 117);
    EXPECT_EQ(report.TableForm->TableName, "RAP117");
    report.show();
    // Only an end date: the build does nothing.
    report.DateTo = WeightDay(2025, 3, 31);
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());

    report.DateFrom = WeightDay(2025, 3, 1);
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(report.windowTitle(), "Myyntitilausten toimituspainot");
    EXPECT_EQ(report.DateAlku->text(), "1.3.2025");
    // Ascending by invoice number, which puts list 3, the last one added, on top.
    EXPECT_EQ(Column(report, 1), (QStringList{"897", "898", "899"}));
    EXPECT_EQ(Row(report, 0)[4], "3");
    // List 3 has three rows of 2 units at 1.25 kg, which is 7.5. With 2.5 and 5 from the other
    // orders the footer total is 15, over 6 rows.
    EXPECT_EQ(Row(report, 0)[5], "7,50");
    EXPECT_EQ(Footer(report), (QStringList{"Yhteensä", "", "", "Tilauksia 3", "6", "15.00"}));
    EXPECT_EQ(report.PrintSubtitle(), "Tilauksia 3 aikavälillä : 1.3.2025 - 31.3.2025");
    // An end date of 0 leaves the end of the range blank but keeps the dash.
    report.DateTo = 0;
    EXPECT_EQ(report.PrintSubtitle(), "Tilauksia 3 aikavälillä : 1.3.2025 - ");
    EXPECT_EQ(report.FormatSubtitle(0), "Tilauksia 3");

    report.MenuTSahkoinen->trigger();
    const QString sheetPath = Settings().WorkDirectory + QStringLiteral("/Tilausten_toimituspainot.xlsx");
    ASSERT_TRUE(QFileInfo::exists(sheetPath));
    const Workbook book = ReadXlsx(sheetPath);
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets.front();
    // Titles, three orders and the total line under columns 5 and 6.
    ASSERT_EQ(sheet.RowCount(), 5);
    // Cell indexes start at 0, so row 4 is the total line: 6 rows and a weight of 15, both stored
    // as numbers and not as formatted text.
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 4).number, 6);
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 5).number, 15);
}

TEST_F(DeliveryWeightsWindow, TheMenuOpensIt) {
    // The registry can find the window only after the reports subsystem has registered it.
    InitReportsSubsystem();
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TUIR3Tilauspainot), nullptr);
}

} // namespace
} // namespace orvel
