// Stock bookings through the product data-access object beside the plain
// table-store writes they are made of. Both runs book kMovements single-row
// movements (reservations, releases, takings and returns in turn) on
// kProducts products, kRowsPerSave rows per transaction as a document save
// books them; each reports the time per movement ("per_movement", seconds).
// The plain writes seek the product by id, edit it, set the figures the
// booking sets and post. With ORVEL_TEST_PG set (a libpq conninfo) both run on
// that PostgreSQL server.
#include "bench/bench_size.h"
#include "data/frames/older_database.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "platform/store/connection.h"
#include "platform/store/driver.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
        StockData data;
        CDAO1Tuotteet dao(data.table.get());
        for (int i = 0; i < kMovements; i += kRowsPerSave) {
            store::TransactionScope save(data.connection);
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
    }
    state.counters["per_movement"] =
        benchmark::Counter(kMovements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainWritesOfTheSameMovements(benchmark::State& state) {
    for (auto _ : state) {
        StockData data;
        OlderTableCursor& cursor = *data.table->VEKTable;
        const int stock = cursor.FieldIndex("Varastossa");
        const int reserved = cursor.FieldIndex("Varattu");
        const int value = cursor.FieldIndex("Varastoarvo");
        const int average = cursor.FieldIndex("Keskihinta");
        for (int i = 0; i < kMovements; i += kRowsPerSave) {
            store::TransactionScope save(data.connection);
            for (int row = i; row < i + kRowsPerSave; ++row) {
                if (!cursor.FindKey({ProductOf(row)})) {
                    state.SkipWithError("no product");
                    return;
                }
                cursor.Edit();
                if (Reserves(row)) {
                    cursor.Fields(reserved).SetFloat(cursor.Fields(reserved).AsFloat() + QuantityOf(row));
                } else {
                    const double left = cursor.Fields(stock).AsFloat() - QuantityOf(row);
                    cursor.Fields(stock).SetFloat(left);
                    cursor.Fields(value).SetFloat(left * cursor.Fields(average).AsFloat());
                }
                cursor.Post();
            }
            save.Commit();
        }
    }
    state.counters["per_movement"] =
        benchmark::Counter(kMovements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_BookThroughTheProductDao)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWritesOfTheSameMovements)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
