// The order proposal (BuildOrderProposal) over every stock group beside one
// plain SQL query that computes the same quantities: the free stock over the
// alarm limit to cents, and for a product below it the shortage, or the
// smallest number of whole batches that lifts it above zero. kProducts
// products in kGroups groups, one in ten of them short; the proposal's run
// includes writing its rows into the order list, emptied before each run.
// With ORVEL_TEST_PG set (a libpq conninfo) both run on that PostgreSQL server.
#include "bench/bench_product_data.h"
#include "bench/bench_size.h"
#include "data/frames/older_table_component.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "purchasing/receiving/order_proposal.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvel;

const int kProducts = BenchSize(100000, 200);
constexpr int kGroups = 50;

ProductBenchData& Data() {
    static ProductBenchData data(
        kProducts,
        [](int i, COB1Tuotteet& product) {
            product.Ryhmaindex = QStringLiteral("G%1").arg(i % kGroups, 2, 10, QLatin1Char('0'));
            product.Tuotenumero = QStringLiteral("P%1").arg(i);
            product.Tuoteindex = product.Tuotenumero;
            product.Varastossa = 20;
            product.Halytysraja = i % 10 == 0 ? 25 + i % 7 : 5;
            product.Varattu = i % 3;
            product.Tilausera = i % 4 == 0 ? 0 : 2.5 * (i % 4);
            product.Toimitusaikapv = static_cast<std::int16_t>(i % 30);
        },
        0, qEnvironmentVariable("ORVEL_TEST_PG").trimmed());
    return data;
}

std::vector<StockGroupValues> AllGroups() {
    std::vector<StockGroupValues> groups;
    for (int g = 0; g < kGroups; ++g) {
        StockGroupValues group;
        group.Ryhmaindex = QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0'));
        group.Ryhma = group.Ryhmaindex;
        groups.push_back(group);
    }
    return groups;
}

void BM_OrderProposal(benchmark::State& state) {
    ProductBenchData& data = Data();
    const std::vector<StockGroupValues> groups = AllGroups();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDB1AVartilli list(data.database.get(), false);
        if (list.TableExists())
            list.VEKTable->DeleteTable();
        list.VEKTable->CreateTable();
        list.OpenTable();
        state.ResumeTiming();
        const OrderProposalResult result = BuildOrderProposal(groups, list, data.database.get(), 46000);
        rows = result.rows;
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        list.VEKTable->Close();
        state.ResumeTiming();
    }
    state.counters["products"] = kProducts;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OrderProposal)->Unit(benchmark::kMillisecond);

void BM_PlainProposalQuery(benchmark::State& state) {
    ProductBenchData& data = Data();
    store::Connection& connection = data.connection;
    const store::Dialect& dialect = connection.dialect();
    const auto q = [&](const char* name) { return dialect.Quote(QString::fromLatin1(name)); };
    TDB1ATuotteet products(data.database.get(), false);
    products.OpenTable();
    const QString table = dialect.Table(products.VEKTable->SchemaName(), products.VEKTable->TableName());
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, CASE WHEN %4 < 0.005 THEN -f ELSE %4 * (FLOOR(-f / %4) + 1) END FROM "
                       "(SELECT %1, %2, %3, %4, ROUND(CAST(%5 + %6 - (%7 + %8) AS NUMERIC), 2) AS f FROM %9) AS t "
                       "WHERE f < 0 ORDER BY %1, %2")
            .arg(q("Ryhmaindex"), q("Tuotenumero"), q("TuoteID"), q("Tilausera"), q("Varastossa"), q("Tilattuna"),
                 q("Varattu"), q("Halytysraja"), table);
    std::size_t rows = 0;
    for (auto _ : state) {
        const store::RowSet result = connection.Query(sql);
        rows = result.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["products"] = kProducts;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PlainProposalQuery)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
