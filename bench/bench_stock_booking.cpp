// Stock bookings through the product data-access object beside plain SQL
// doing the same bookings. Both runs book kMovements single-row movements
// (reservations, releases, takings and returns in turn) on kProducts
// products, kRowsPerSave rows per transaction as a document save books them;
// each reports the time per movement ("per_movement", seconds).
// The plain side uses the engine's own client library (bench_plain_sql.h),
// statements prepared once: per movement one UPDATE of the product by its id
// that sets what the booking sets (the reservation never below zero; the
// stock, and its value at the average price, or the purchase price where
// that is zero, rounded to the purchase price decimals and never below zero)
// and returns the prices the booking reads for the row's cost. The two sides
// run interleaved, repeated (bench_interleave.h); the ratio of the medians is
// printed at the end. With ORVEL_TEST_PG set (a libpq conninfo) both run on
// that PostgreSQL server.
#include "bench/bench_interleave.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/settings_operating_conditions.h"
#include "data/frames/older_database.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "platform/store/connection.h"
#include "platform/store/driver.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace orvel;

const int kMovements = BenchSize(100000, 200);
const int kProducts = BenchSize(1000, 10);
constexpr int kRowsPerSave = 100;

// An older store in a temporary directory with kProducts products.
struct StockData {
    StockData() {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        connection.Open(dir.path(), "Orvel", dir.filePath("work"));
        SetOlderStoreConnectionSource([this] { return &connection; });
        const QString path = dir.path();
        SetOlderStoreAliasDirectorySource([path](const QString&) { return path; });
        database = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        table = std::make_unique<TDB1ATuotteet>(database.get(), false);
        table->CreateTableIfMissing();
        table->OpenTable();
        store::TransactionScope fill(connection);
        for (int i = 1; i <= kProducts; ++i) {
            COB1Tuotteet product;
            product.TuoteID = i;
            product.Varastossa = 1000;
            product.Keskihinta = 2.50;
            table->AppendObject(&product);
        }
        fill.Commit();
    }
    ~StockData() {
        table.reset();
        database.reset();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        connection.Close();
    }
    QTemporaryDir dir;
    store::Connection connection;
    std::unique_ptr<TVEK1Database> database;
    std::unique_ptr<TDB1ATuotteet> table;
};

// Movement i: its product and quantity, and whether it reserves or takes.
std::int32_t ProductOf(int i) {
    return i % kProducts + 1;
}
double QuantityOf(int i) {
    return (i / kProducts) % 2 == 0 ? 1.0 : -1.0;
}
bool Reserves(int i) {
    return (i / (2 * kProducts)) % 2 == 0;
}

void BM_BookThroughTheProductDao(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<StockData>();
        state.ResumeTiming();
        CDAO1Tuotteet dao(data->table.get());
        for (int i = 0; i < kMovements; i += kRowsPerSave) {
            store::TransactionScope save(data->connection);
            for (int row = i; row < i + kRowsPerSave; ++row) {
                double cost = 0;
                const int result = Reserves(row) ? dao.AddReserved(ProductOf(row), cost, QuantityOf(row))
                                                 : dao.TakeFromStock(ProductOf(row), cost, QuantityOf(row));
                if (result != 0) {
                    state.SkipWithError("booking failed");
                    return;
                }
            }
            save.Commit();
        }
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["per_movement"] =
        benchmark::Counter(kMovements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainSqlOfTheSameMovements(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<StockData>();
        const QString schema = data->table->VEKTable->SchemaName();
        state.ResumeTiming();
        PlainSql sql(data->connection, qEnvironmentVariable("ORVEL_TEST_PG"), {schema});
        const QString table = sql.Table(schema, QStringLiteral("TUOTTEET"));
        const int begin = sql.Prepare(QStringLiteral("BEGIN"));
        const int commit = sql.Prepare(QStringLiteral("COMMIT"));
        const int reserve = sql.Prepare(
            QStringLiteral("UPDATE ") + table +
            QStringLiteral(" SET Varattu = CASE WHEN Varattu + ? < 0 THEN 0 ELSE Varattu + ? END WHERE TuoteID = ? "
                           "RETURNING Keskihinta, Ostohinta"));
        // The stock's value: at the average price unless that rounds to zero.
        const QString price =
            QStringLiteral("(CASE WHEN ROUND(CAST(Keskihinta AS NUMERIC), CAST(? AS INTEGER)) = 0 THEN Ostohinta "
                           "ELSE Keskihinta END)");
        const int take = sql.Prepare(QStringLiteral("UPDATE ") + table +
                                     QStringLiteral(" SET Varastossa = Varastossa - ?, Varastoarvo = "
                                                    "ROUND(CAST(CASE WHEN (Varastossa - ?) * ") +
                                     price + QStringLiteral(" < 0 THEN 0 ELSE (Varastossa - ?) * ") + price +
                                     QStringLiteral(" END AS NUMERIC), CAST(? AS INTEGER)) WHERE TuoteID = ? "
                                                    "RETURNING Keskihinta, Ostohinta"));
        const QByteArray decimals = QByteArray::number(OperatingConditionGroup().PurchasePriceDecimals);
        for (int i = 0; i < kMovements; i += kRowsPerSave) {
            sql.Run(begin);
            for (int row = i; row < i + kRowsPerSave; ++row) {
                const QByteArray quantity = QByteArray::number(QuantityOf(row));
                const QByteArray product = QByteArray::number(ProductOf(row));
                const int cells =
                    Reserves(row)
                        ? sql.Run(reserve, {quantity, quantity, product})
                        : sql.Run(take, {quantity, quantity, decimals, quantity, decimals, decimals, product});
                benchmark::DoNotOptimize(cells);
            }
            sql.Run(commit);
        }
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["per_movement"] =
        benchmark::Counter(kMovements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_BookThroughTheProductDao)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqlOfTheSameMovements)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.TimeOf("BM_BookThroughTheProductDao/iterations:1");
    const double plain = reporter.TimeOf("BM_PlainSqlOfTheSameMovements/iterations:1");
    if (ours > 0 && plain > 0)
        std::printf("\nBookings through the product object / plain SQL: %.2f (%.0f ms against %.0f ms)\n", ours / plain,
                    ours, plain);
    benchmark::Shutdown();
    return 0;
}
