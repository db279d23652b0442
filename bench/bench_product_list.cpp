// The product list and the mass pricing over kProducts products in two stock
// groups, each beside plain SQL on SQLite doing the same reads and updates:
// the list's first screen and its last rows through the paging grid model
// over the group range, with every column of the product pane (the plain side
// reads the stored fields those columns show), a number search in the group
// with the screen from the product found, and one pricing run over both
// groups (one transaction per group, every product read whole, its price 1
// and change stamp written). The goal counts against a plain side without
// record locks; a second plain side also takes the program's record lock per
// written row, which shows what the locks cost.
// The stock-group pane is left out on both sides: a few rows of another table.
// The plain statements are prepared once for the whole run; the sides run
// interleaved, repeated (bench_interleave.h). After the usual table it prints
// each ratio of the medians (our time / direct time). The goal is 2 or less.
#include "bench/bench_interleave.h"
#include "bench/bench_product_data.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/heap_tuning.h"
#include "data/frames/older_table_component.h"
#include "data/products/product_tables.h"
#include "platform/ui/grid_model.h"
#include "products/list/group_number_search.h"
#include "products/list/product_list_columns.h"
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

// Every cell of the screen that starts at the row, as the grid paints it.
void ShowScreen(GridModel& model, int first) {
    for (int row = first; row < first + kScreenRows && row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            benchmark::DoNotOptimize(model.data(model.index(row, column)));
    }
}

// The product cursor of the list window on the group index, over group A,
// shown through the window's own product columns.
struct ProductPane {
    explicit ProductPane(ProductBenchData& data) : frame(&cursor) {
        cursor.DatabaseName = QStringLiteral("OrvVarastoDB");
        cursor.SessionName = data.database->VEKSession()->SessionName();
        frame.TableExists();
        cursor.SetIndexName(QStringLiteral("idxRyhma"));
        cursor.Open();
        cursor.SetRange({QStringLiteral("A")}, {QStringLiteral("A")});
        model.SetColumns(ProductPaneColumns(&pricing));
        // As the window's grid does for a screen of kScreenRows rows.
        model.SetScreenRows(kScreenRows);
        model.SetCursor(&cursor);
    }
    ~ProductPane() { model.SetCursor(nullptr); }

    ProductPanePricing pricing;
    OlderTableCursor cursor;
    TDB1ATuotteet frame;
    GridModel model;
};

void BM_ListScreens_Ours(benchmark::State& state) {
    ProductBenchData& data = Data();
    for (auto _ : state) {
        ProductPane pane(data);
        ShowScreen(pane.model, 0);
        ShowScreen(pane.model, pane.model.rowCount() - kScreenRows);
    }
}

// The stored fields that the product pane shows, read as the list reads them.
const char* const kPaneSelect = "select Tuotenumero, Tuotenimi, Varastossa, Varattu, \"Hinta 1\", Ostohinta, "
                                "\"Koodi 1\", Tilattuna from TUOTTEET ";
const int kPaneFields = 8;

// The plain side's statements, each prepared once for the whole run.
sqlite3_stmt* PreparedOnce(sqlite3* raw, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(raw, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(raw));
    return s;
}

void ReadScreen(sqlite3_stmt* s, const char* number = nullptr) {
    sqlite3_bind_text(s, 1, "A", 1, SQLITE_STATIC);
    if (number != nullptr)
        sqlite3_bind_text(s, 2, number, -1, SQLITE_STATIC);
    std::vector<store::Value> values;
    values.reserve(static_cast<size_t>(kScreenRows * kPaneFields));
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < kPaneFields; ++i) {
            if (sqlite3_column_type(s, i) == SQLITE_TEXT)
                values.push_back(store::Value::Text(
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i))));
            else
                values.push_back(store::Value(sqlite3_column_double(s, i)));
        }
    }
    sqlite3_reset(s);
    benchmark::DoNotOptimize(values.data());
}

void BM_ListScreens_Direct(benchmark::State& state) {
    ProductBenchData& data = Data();
    const std::string where = std::string(kPaneSelect) + "where Ryhmaindex = ? ";
    sqlite3_stmt* first = PreparedOnce(data.raw, where + "order by Ryhmaindex, Tuoteindex limit 30");
    sqlite3_stmt* last = PreparedOnce(data.raw, where + "order by Ryhmaindex desc, Tuoteindex desc limit 30");
    for (auto _ : state) {
        ReadScreen(first);
        ReadScreen(last);
    }
    sqlite3_finalize(first);
    sqlite3_finalize(last);
}

// Numbers spread over group A (even products), far enough apart that no
// search finds its row among the pages the one before it read.
std::vector<QByteArray> SearchedNumbers() {
    std::vector<QByteArray> numbers;
    for (int i = 1; i <= 8; ++i)
        numbers.push_back(QStringLiteral("P%1").arg(kProducts * i / 9 / 2 * 2, 7, 10, QLatin1Char('0')).toUtf8());
    return numbers;
}

// "Hae tuotenumero" in the open list: the first product of the group whose
// number starts with the text, and the screen from it.
void BM_ListSearch_Ours(benchmark::State& state) {
    ProductBenchData& data = Data();
    ProductPane pane(data);
    const std::vector<QByteArray> numbers = SearchedNumbers();
    size_t next = 0;
    for (auto _ : state) {
        const QString number = QString::fromUtf8(numbers[next++ % numbers.size()]);
        ShowNumberInGroup(pane.cursor, pane.model, QStringLiteral("A"), number);
        ShowScreen(pane.model, pane.model.CurrentRow());
    }
}

void BM_ListSearch_Direct(benchmark::State& state) {
    ProductBenchData& data = Data();
    const std::vector<QByteArray> numbers = SearchedNumbers();
    sqlite3_stmt* screen =
        PreparedOnce(data.raw, std::string(kPaneSelect) + "where Ryhmaindex = ? and Tuoteindex >= ? "
                                                          "order by Ryhmaindex, Tuoteindex limit 30");
    size_t next = 0;
    for (auto _ : state)
        ReadScreen(screen, numbers[next++ % numbers.size()].constData());
    sqlite3_finalize(screen);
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

// locked: each written row also takes the program's record lock, kept until
// the commit; without it the plain side is the goal's baseline.
void MassPricingDirect(benchmark::State& state, bool locked) {
    ProductBenchData& data = Data();
    int changed = 0;
    sqlite3_stmt* rows =
        PreparedOnce(data.raw, "select rowid, * from TUOTTEET where Ryhmaindex = ? order by Ryhmaindex, Tuoteindex");
    sqlite3_stmt* write = PreparedOnce(data.raw, "update TUOTTEET set \"Hinta 1\" = ?, Viimmuutos = ? where rowid = ?");
    for (auto _ : state) {
        changed = 0;
        const auto stamp = static_cast<sqlite3_int64>(QDateTime::currentSecsSinceEpoch());
        double read = 0;
        for (const char* group : {"A", "B"}) {
            sqlite3_exec(data.raw, "begin", nullptr, nullptr, nullptr);
            sqlite3_bind_text(rows, 1, group, 1, SQLITE_STATIC);
            // Hinta 1, after the row id.
            const int price = 10;
            while (sqlite3_step(rows) == SQLITE_ROW) {
                read += ReadWholeRow(rows);
                const sqlite3_int64 rowId = sqlite3_column_int64(rows, 0);
                if (locked && !data.LockWrittenRow(rowId))
                    continue;
                sqlite3_bind_double(write, 1, sqlite3_column_double(rows, price) + 1);
                sqlite3_bind_int64(write, 2, stamp);
                sqlite3_bind_int64(write, 3, rowId);
                if (sqlite3_step(write) == SQLITE_DONE)
                    changed += sqlite3_changes(data.raw);
                sqlite3_reset(write);
            }
            sqlite3_reset(rows);
            sqlite3_exec(data.raw, "commit", nullptr, nullptr, nullptr);
            data.ReleaseRawLocks();
        }
        benchmark::DoNotOptimize(read);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(write);
    state.counters["changed"] = changed;
}

void BM_MassPricing_Direct(benchmark::State& state) {
    MassPricingDirect(state, false);
}

void BM_MassPricing_DirectLocked(benchmark::State& state) {
    MassPricingDirect(state, true);
}

BENCHMARK(BM_ListScreens_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScreens_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSearch_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSearch_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MassPricing_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MassPricing_Direct)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MassPricing_DirectLocked)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // The heap as the program sets it at start.
    KeepFreedHeapForReuse();
    QCoreApplication app(argc, argv);
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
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
    for (const std::string name : {"ListScreens", "ListSearch", "MassPricing"}) {
        const double ours = figure("BM_" + name + "_Ours");
        const double direct = figure("BM_" + name + "_Direct");
        if (ours <= 0 || direct <= 0)
            continue;
        std::printf("  %-12s %6.2f  %9.3f ms  (plain SQL %9.3f ms)\n", name.c_str(), ours / direct, ours, direct);
    }
    // Beside a plain side that runs our record locks too: what the locks cost.
    const double pricing = figure("BM_MassPricing_Ours");
    const double lockedPlain = figure("BM_MassPricing_DirectLocked");
    if (pricing > 0 && lockedPlain > 0)
        std::printf("  %-12s %6.2f  %9.3f ms  (plain SQL with record locks %9.3f ms)\n", "MassPricing",
                    pricing / lockedPlain, pricing, lockedPlain);
    return 0;
}
