/*
 * Checks that the rounding and zero tests written as SQL give the same results as the C++
 * functions used in row calculations, by storing a set of awkward amounts and comparing both sides
 * at 0, 2 and 5 decimals.
 */
#include "data/reports/report_insert.h"

#include "core/money.h"
#include "data/reports/report_work_table.h"
#include "platform/store/dialect.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvel {
namespace report_insert {
namespace {

// The engine rounds a work table's amounts as RoundHalfAway and IsZeroAt do,
// to the same double, on halves, negative halves and signed zeros alike.
TEST(ReportInsertTest, TheEngineRoundsAsTheRowCalculationsRound) {
    test::TempDatabase t;
    TDR3Raportti table(&t.database);
    table.PrepareWorkTable(QStringLiteral("RAP9001"), 1);
    table.ClearWorkTable();
    // Values such as 1.005 and 2.675 have no exact binary form and are held slightly below the
    // half, so the two sides agree only if they treat that error alike. At 0 decimals 0.4999
    // becomes 0 but 0.5 becomes 1.
    const double values[] = {0.0,     -0.0,       0.005,  -0.005,     1.005,   -1.005,     2.675, -2.675,
                             0.0049,  -0.0049999, 0.4999, 0.5,        -0.5,    123456.785, 1e-9,  -7.12345678,
                             5.94573, 99999.995,  0.015,  -1234.5678, 0.00499, -0.00500001};
    int lista = 0;
    for (const double value : values) {
        DO3Raportti& row = *table.RowBuffer;
        // The same buffer serves every value, so it is emptied before each one.
        row.Clear();
        row.LISTA = ++lista;
        row.LASKUSUMMA = value;
        ASSERT_EQ(table.AppendObject(&row), 0);
    }
    store::Connection& connection = t.database.Connection();
    // Its RoundHalfAway returns SQL text for this dialect, while the unqualified function in the
    // check below works on the double itself.
    const ReportInsert insert(connection.dialect());
    for (const int decimals : {0, 2, 5}) {
        const store::RowSet rows = connection.Query(
            QStringLiteral("SELECT LASKUSUMMA, %1, CASE WHEN %2 THEN 1 ELSE 0 END FROM %3 ORDER BY LISTA")
                .arg(insert.RoundHalfAway(QStringLiteral("LASKUSUMMA"), decimals),
                     ReportInsert::NotZeroAt(QStringLiteral("LASKUSUMMA"), decimals),
                     connection.dialect().Table(kReportMemorySchema, table.TableName)));
        ASSERT_EQ(rows.rows.size(), std::size(values));
        for (const std::vector<store::Value>& row : rows.rows) {
            // The amount is read back from the row, so both results start from the value the
            // engine holds.
            const double value = row[0].ToDouble();
            SCOPED_TRACE(testing::Message() << value << " at " << decimals);
            // Bit for bit, a negative zero counting as zero.
            EXPECT_EQ(row[1].ToDouble() + 0.0, RoundHalfAway(value, decimals) + 0.0);
            EXPECT_EQ(row[2].ToInt() == 0, IsZeroAt(value, decimals));
        }
    }
}

} // namespace
} // namespace report_insert
} // namespace orvel
