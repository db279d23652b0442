// The product list and the mass pricing over kProducts products in two stock
// groups, each beside plain SQL on SQLite doing the same reads and updates:
// the list's first screen and its last rows through the paging grid model
// over the group range, and one pricing run over both groups (one
// transaction per group, every product read whole, its price 1 and change
// stamp written under the row's record lock, as the program does). Run
// the program; after the usual table it prints each ratio (our time / direct
// time). The goal is 2 or less.
#include "bench/bench_product_data.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/older_table_component.h"
#include "data/products/product_tables.h"
#include "platform/ui/grid_model.h"
#include "products/pricing/group_pricing_run.h"

#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace orvel;

const int kProducts = BenchSize(100000, 400);
const int kScreenRows = 30;

QString GroupOf(int i) {
    return i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B");
}

ProductBenchData& Data() {
    static ProductBenchData data(
        kProducts,
        [](int i, COB1Tuotteet& product) {
            product.Ryhmaindex = GroupOf(i);
            product.Tuotenumero = QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
            product.Tuoteindex = product.Tuotenumero;
            product.Tuotenimi = QStringLiteral("Tuote %1").arg(i);
            product.Hinta1 = 10;
            product.Ostohinta = 5;
        },
        SQLITE_OPEN_READWRITE);
    return data;
}

void BM_ListScreens_Ours(benchmark::State& state) {
    ProductBenchData& data = Data();
    for (auto _ : state) {
        OlderTableCursor cursor;
        TDB1ATuotteet frame(&cursor);
        cursor.DatabaseName = QStringLiteral("OrvVarastoDB");
        cursor.SessionName = data.database->VEKSession()->SessionName();
        frame.TableExists();
        cursor.SetIndexName(QStringLiteral("idxRyhma"));
        cursor.Open();
        cursor.SetRange({QStringLiteral("A")}, {QStringLiteral("A")});
        GridModel model;
        model.AddColumn({QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenumero")});
        model.AddColumn({QStringLiteral("Hinta 1"), QStringLiteral("Hinta")});
        model.SetCursor(&cursor);
        model.Refresh();
        for (int row = 0; row < kScreenRows; ++row)
            benchmark::DoNotOptimize(model.data(model.index(row, 0)));
        const int last = model.rowCount() - 1;
        for (int row = last; row > last - kScreenRows; --row)
            benchmark::DoNotOptimize(model.data(model.index(row, 0)));
        model.SetCursor(nullptr);
    }
}

void ReadScreen(sqlite3* raw, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, sql, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "A", 1, SQLITE_STATIC);
    std::vector<QString> rows;
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(rows.data());
}

void BM_ListScreens_Direct(benchmark::State& state) {
    ProductBenchData& data = Data();
    for (auto _ : state) {
        ReadScreen(data.raw, "select Tuotenumero, \"Hinta 1\" from TUOTTEET where Ryhmaindex = ? "
                             "order by Ryhmaindex, Tuoteindex limit 30");
        ReadScreen(data.raw, "select Tuotenumero, \"Hinta 1\" from TUOTTEET where Ryhmaindex = ? "
                             "order by Ryhmaindex desc, Tuoteindex desc limit 30");
    }
}

class Silent : public PricingProgress {
public:
    void StartGroup(const QString&) override {}
    void Advance(int, int) override {}
    bool Cancelled() override { return false; }
    void WriteFailed(const QString&, const QString&) override {}
    void Locked(const QString&, const QString&, const QString&) override {}
};

void BM_MassPricing_Ours(benchmark::State& state) {
    ProductBenchData& data = Data();
    std::vector<StockGroupValues> groups(2);
    groups[0].Ryhmaindex = QStringLiteral("A");
    groups[1].Ryhmaindex = QStringLiteral("B");
    Silent progress;
    int changed = 0;
    for (auto _ : state) {
        const GroupRunResult result =
            GroupPricingRun(data.database.get())
                .Run(
                    groups, [](ProductValues& p, const StockGroupValues&) { p.Hinta1 += 1; }, progress);
        changed = result.changed;
    }
    state.counters["changed"] = changed;
}

// Every field of a row read as its kind, as the program reads a product whole
// for the pricing step.
double ReadWholeRow(sqlite3_stmt* read) {
    double sum = 0;
    const int columns = sqlite3_column_count(read);
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(read, c)) {
        case SQLITE_TEXT:
            sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, c)),
                                     sqlite3_column_bytes(read, c))
                       .size();
            break;
        case SQLITE_INTEGER:
            sum += static_cast<double>(sqlite3_column_int64(read, c));
            break;
        default:
            sum += sqlite3_column_double(read, c);
            break;
        }
    }
    return sum;
}

void BM_MassPricing_Direct(benchmark::State& state) {
    ProductBenchData& data = Data();
    int changed = 0;
    for (auto _ : state) {
        changed = 0;
        const auto stamp = static_cast<sqlite3_int64>(QDateTime::currentSecsSinceEpoch());
        double read = 0;
        for (const char* group : {"A", "B"}) {
            sqlite3_exec(data.raw, "begin", nullptr, nullptr, nullptr);
            sqlite3_stmt* rows = nullptr;
            sqlite3_stmt* write = nullptr;
            sqlite3_prepare_v2(data.raw,
                               "select rowid, * from TUOTTEET where Ryhmaindex = ? order by Ryhmaindex, Tuoteindex", -1,
                               &rows, nullptr);
            sqlite3_prepare_v2(data.raw, "update TUOTTEET set \"Hinta 1\" = ?, Viimmuutos = ? where rowid = ?", -1,
                               &write, nullptr);
            sqlite3_bind_text(rows, 1, group, 1, SQLITE_STATIC);
            // Hinta 1, after the row id.
            const int price = 10;
            while (sqlite3_step(rows) == SQLITE_ROW) {
                read += ReadWholeRow(rows);
                const sqlite3_int64 rowId = sqlite3_column_int64(rows, 0);
                if (!data.LockWrittenRow(rowId))
                    continue;
                sqlite3_bind_double(write, 1, sqlite3_column_double(rows, price) + 1);
                sqlite3_bind_int64(write, 2, stamp);
                sqlite3_bind_int64(write, 3, rowId);
                if (sqlite3_step(write) == SQLITE_DONE)
                    changed += sqlite3_changes(data.raw);
                sqlite3_reset(write);
            }
            sqlite3_finalize(rows);
            sqlite3_finalize(write);
            sqlite3_exec(data.raw, "commit", nullptr, nullptr, nullptr);
            data.ReleaseRawLocks();
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["changed"] = changed;
}

BENCHMARK(BM_ListScreens_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScreens_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MassPricing_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MassPricing_Direct)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nProduct list and mass pricing / plain SQL on SQLite (goal: 2 or less)\n");
    // Each side's median when the run was repeated, else its one figure.
    const auto figure = [&](const std::string& name) {
        for (const std::string& key : {name + "_median", name + "/iterations:1_median", name, name + "/iterations:1"}) {
            const auto found = reporter.times.find(key);
            if (found != reporter.times.end())
                return found->second;
        }
        return 0.0;
    };
    for (const std::string name : {"ListScreens", "MassPricing"}) {
        const double ours = figure("BM_" + name + "_Ours");
        const double direct = figure("BM_" + name + "_Direct");
        if (ours <= 0 || direct <= 0)
            continue;
        std::printf("  %-12s %6.2f  %9.3f ms  (plain SQL %9.3f ms)\n", name.c_str(), ours / direct, ours, direct);
    }
    return 0;
}
