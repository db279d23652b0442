// The stock value of every stock group (CalculateStockValues) beside one
// plain SQL aggregate over the same rows: the unit cost rule, the value
// rounded to cents per product, negatives left out and the sum per group.
// kProducts products in kGroups groups; each run reports the time per run.
// With ORVEL_TEST_PG set (a libpq conninfo) both run on that PostgreSQL server.
#include "bench/bench_product_data.h"
#include "bench/bench_size.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/products/stock_value.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/driver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvel;

const int kProducts = BenchSize(100000, 200);
constexpr int kGroups = 50;

// The groups and products, made once for both runs.
struct ValueData {
    ValueData()
        : products(
              kProducts,
              [](int i, COB1Tuotteet& product) {
                  product.Ryhmaindex = QStringLiteral("G%1").arg(i % kGroups, 2, 10, QLatin1Char('0'));
                  product.Tuotenumero = QStringLiteral("P%1").arg(i);
                  product.Tuoteindex = product.Tuotenumero;
                  product.Varastossa = (i % 7) - 1; // some negative
                  product.Keskihinta = i % 3 == 0 ? 0 : 1.125 + i % 5;
                  product.Ostohinta = 2.5;
              },
              0, qEnvironmentVariable("ORVEL_TEST_PG").trimmed()) {
        TDB1ATuoteryhma groups(products.database.get(), false);
        groups.CreateTableIfMissing();
        groups.OpenTable();
        store::TransactionScope fill(products.connection);
        for (int g = 0; g < kGroups; ++g) {
            COB1Tuoteryhma group;
            group.Ryhma = QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0'));
            group.Ryhmaindex = group.Ryhma;
            group.Ryhmanimi = QStringLiteral("Ryhmä %1").arg(g);
            group.Varastolaji = g == 0 ? LabourPriceList : SalesStock;
            groups.AppendObject(&group);
        }
        fill.Commit();
    }
    ProductBenchData products;
};

ValueData& Data() {
    static ValueData data;
    return data;
}

void BM_StockValuePerGroup(benchmark::State& state) {
    ValueData& data = Data();
    for (auto _ : state) {
        const StockValueResult result = CalculateStockValues(data.products.database.get());
        benchmark::DoNotOptimize(result.totalNew);
    }
    state.counters["products"] = kProducts;
}
BENCHMARK(BM_StockValuePerGroup)->Unit(benchmark::kMillisecond);

void BM_PlainAggregate(benchmark::State& state) {
    ValueData& data = Data();
    store::Connection& connection = data.products.connection;
    const store::Dialect& dialect = connection.dialect();
    const auto q = [&](const char* name) { return dialect.Quote(QString::fromLatin1(name)); };
    TDB1ATuotteet products(data.products.database.get(), false);
    products.OpenTable();
    const QString table = dialect.Table(products.VEKTable->SchemaName(), products.VEKTable->TableName());
    const QString sql =
        QStringLiteral("SELECT g, SUM(CASE WHEN v > 0 THEN v ELSE 0 END) FROM (SELECT %1 AS g, ROUND(CAST(CASE WHEN "
                       "ABS(%2) < 0.005 THEN %3 ELSE %2 END * %4 AS NUMERIC), 2) AS v FROM %5) AS t GROUP BY g")
            .arg(q("Ryhmaindex"), q("Keskihinta"), q("Ostohinta"), q("Varastossa"), table);
    for (auto _ : state) {
        const store::RowSet rows = connection.Query(sql);
        benchmark::DoNotOptimize(rows.rows.size());
    }
    state.counters["products"] = kProducts;
}
BENCHMARK(BM_PlainAggregate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
