/*
 * Builds the delivery weights report from four orders and checks which orders it lists, how many
 * rows it counts and what they weigh. The constructor stores products with a unit weight, order
 * headers and order rows. The report takes the orders whose invoice date is in the period,
 * multiplies quantities by unit weights and gives one line per order, sorted by invoice number.
 */
#include "data/reports/delivery_weights.h"

#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "tests/data/reports/report_rows_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

class DeliveryWeights : public test::OlderFamilyTest {
protected:
    // The data is set up in a constructor, where the ASSERT macros cannot be used because they
    // return from the function. Hence the EXPECT checks.
    DeliveryWeights() {
        TDB1ATuotteet products(db(), false);
        Ready(products);
        for (const auto& [id, unitKg] : {std::pair{1, 1.5}, std::pair{2, 2.0}}) {
            COB1Tuotteet product;
            product.TuoteID = id;
            product.Tuotenumero = QStringLiteral("T%1").arg(id);
            product.Yksikkopainokg = unitKg;
            EXPECT_EQ(products.AppendObject(&product), 0);
        }
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        // Order 7 has a higher invoice number than order 8, so sorting by invoice and sorting by
        // order give different results.
        const struct {
            std::int32_t list, invoice;
            int date;
        } orders[] = {{7, 707, test::ReportDay(2025, 3, 5)},
                      {8, 705, test::ReportDay(2025, 3, 6)},
                      // Never invoiced: no invoice date.
                      {9, 0, 0},
                      {10, 710, test::ReportDay(2025, 4, 1)}};
        for (const auto& o : orders) {
            COB1Myyntila header;
            header.Myyntilista = o.list;
            header.Laskunumero = o.invoice;
            header.Laskupaiva = o.date;
            header.Laskunimi = QStringLiteral("Asiakas %1").arg(o.list);
            EXPECT_EQ(headers.AppendObject(&header), 0);
        }
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        // Order 7: 10 x 1.5 kg, 3 x 2 kg, a quantity below a cent, and a
        // product that is gone (counted, weighing nothing).
        const struct {
            std::int32_t list, product;
            double quantity;
        } lines[] = {{7, 1, 10}, {7, 2, 3}, {7, 1, 0.004}, {7, 99, 5}, {8, 1, 2}, {9, 1, 1}, {10, 2, 1}};
        std::int16_t line = 0;
        for (const auto& l : lines) {
            COB1Myynrivi row;
            row.Lista = l.list;
            // The row number runs on over all the orders, from 1 to 7, and does not start again
            // for each.
            row.Rivi = ++line;
            row.Tuoteindex = l.product;
            row.Maara = l.quantity;
            EXPECT_EQ(rows.AppendObject(&row), 0);
        }
    }
};

TEST_F(DeliveryWeights, OneRowPerInvoicedOrderWithItsCountedRowsAndWeight) {
    TDR3Tilauspainot report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP117"), 1);
    report.Build(test::Period(test::ReportDay(2025, 3, 1), test::ReportDay(2025, 3, 31)));
    ASSERT_EQ(report.Ready, 1);
    const std::deque<DO3Raportti> rows = test::ShownRows(report);
    // Order 9 has no invoice date and order 10 is dated in April, so two orders remain.
    ASSERT_EQ(rows.size(), 2u);
    // By invoice number.
    EXPECT_EQ(rows[0].LISTA, 8);
    EXPECT_EQ(rows[0].LASKUNO, 705);
    EXPECT_EQ(rows[0].LASKUPAIVA, test::ReportDay(2025, 3, 6));
    EXPECT_EQ(rows[0].NIMI, "Asiakas 8");
    EXPECT_EQ(rows[0].LUKU1, 1);
    // 2 x 1.5 kg.
    EXPECT_DOUBLE_EQ(rows[0].SUMMA1, 3.0);
    EXPECT_EQ(rows[1].LISTA, 7);
    EXPECT_EQ(rows[1].LASKUNO, 707);
    // The quantity of 0.004 is not counted, but the row of the missing product 99 is.
    EXPECT_EQ(rows[1].LUKU1, 3);
    // 10 x 1.5 + 3 x 2 = 21 kg, with nothing from product 99.
    EXPECT_DOUBLE_EQ(rows[1].SUMMA1, 21.0);
    // The totals cover both orders: 1 + 3 rows here and 3 + 21 kg below.
    EXPECT_EQ(report.RowCounter, 4);
    EXPECT_DOUBLE_EQ(report.TotalSumma(1), 24.0);
}

TEST_F(DeliveryWeights, ThePeriodOfInvoiceDatesNeedsItsStartDate) {
    struct Case {
        const char* what;
        int from, to;
        bool ready;
        std::vector<std::int32_t> lists;
    };
    // The lists are in the order of invoice numbers 705, 707 and 710. An end date alone is not
    // enough: the report is not ready and shows no lines.
    const Case cases[] = {
        {"open end", test::ReportDay(2025, 3, 1), 0, true, {8, 7, 10}},
        {"one day", test::ReportDay(2025, 3, 5), test::ReportDay(2025, 3, 5), true, {7}},
        {"no start date", 0, test::ReportDay(2025, 12, 31), false, {}},
    };
    TDR3Tilauspainot report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP117"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same report is built again for each case, so lines left from an earlier period would
        // show up in the comparison.
        report.Build(test::Period(c.from, c.to));
        EXPECT_EQ(report.Ready, c.ready);
        std::vector<std::int32_t> lists;
        for (const DO3Raportti& row : test::ShownRows(report))
            lists.push_back(row.LISTA);
        EXPECT_EQ(lists, c.lists);
    }
}

} // namespace
} // namespace orvel
