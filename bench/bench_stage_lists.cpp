// A sales stage list over 1,000, 100,000 and 1,000,000 key rows beside plain
// SQL reading the same rows from the same table: open the list and show its
// first screen, jump to the last row and show the screen before it, and find
// the first document of a customer number (a part of the number, as the
// list's search takes it). The plain side runs, through the engine's own
// client library (bench_plain_sql.h: the SQLite C API, or libpq), the one
// statement each needs with a LIMIT, prepared once, and reads every cell as
// text. The sides run interleaved within each size, repeated; at the end each
// ratio of the medians (list time / plain time; goal: 2 or less) is printed.
// With ORVEL_TEST_PG set everything runs on that server.
#include "bench/bench_plain_sql.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/older_database.h"
#include "data/frames/transaction_guard.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/driver.h"
#include "platform/ui/grid_model.h"
#include "sales/stagelists/stage_list_search.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace orvel;

constexpr int kScreenRows = 40;
const std::vector<int> kSizes = TinyBenchRun() ? std::vector<int>{300} : std::vector<int>{1000, 100000, 1000000};

struct StageData {
    explicit StageData(int count) {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.filePath("work"));
        SetDefaultDatabaseProvider([this] { return &database; });
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString older = dir.filePath("vanha");
        QDir().mkpath(older);
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        olderDatabase = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        TDB1AMyynkeyt keys(olderDatabase.get(), true, QStringLiteral("LASKUTUS"));
        TransactionGuard fill(&database);
        for (int i = 1; i <= count; ++i) {
            SalesKeyRecord key;
            key.Index = 45000 + i / 100 + 693594;
            key.Tilapaiva = 45000 + i / 100;
            key.Lista = i;
            key.Toimasnum = static_cast<std::int32_t>(100000 + (static_cast<long long>(i) * 7919) % 900000);
            key.Laskuasnum = key.Toimasnum;
            SetKeyToimnimi(key, QStringLiteral("Asiakas %1 Oy").arg(key.Toimasnum));
            SetKeyLaskunimi(key, QStringLiteral("Asiakas %1 Oy").arg(key.Toimasnum));
            key.Laskusumma = i % 1000;
            keys.WriteKeyRecord(&key, 0);
        }
        fill.End(0);
        // The customer the search looks for: the one of the last document.
        wanted = QString::number(100000 + (static_cast<long long>(count) * 7919) % 900000);
        const QString schema = keys.VEKTable->SchemaName();
        plain = std::make_unique<PlainSql>(database.Connection(), qEnvironmentVariable("ORVEL_TEST_PG"),
                                           std::vector<QString>{schema});
        // "Index" is a keyword and must be quoted; quoted in lower case it
        // names the column on both engines, as the server keeps names folded
        // to lower case.
        const QString select = QStringLiteral("select Lista, Lahete, Tilapaiva, Toimasnum, Toimnimi, Laskunimi, "
                                              "Lasku, Laskusumma from ") +
                               plain->Table(schema, QStringLiteral("LASKUTUS"));
        firstScreen = plain->Prepare(select + QStringLiteral(" order by \"index\", Tilapaiva, Lista limit 40"));
        lastScreen =
            plain->Prepare(select + QStringLiteral(" order by \"index\" desc, Tilapaiva desc, Lista desc limit 40"));
        customerSearch = plain->Prepare(select + QStringLiteral(" where cast(Toimasnum as text) like ? "
                                                                "order by \"index\", Tilapaiva, Lista limit 40"));
    }
    ~StageData() {
        plain.reset();
        olderDatabase.reset();
        FreeSession();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
    }

    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> olderDatabase;
    QString wanted;
    std::unique_ptr<PlainSql> plain;
    int firstScreen = -1;
    int lastScreen = -1;
    int customerSearch = -1;
};

// One data set at a time (the session is the process's), so the benchmarks
// run size by size.
std::unique_ptr<StageData> set;
int setCount = 0;

StageData& DataOf(int count) {
    if (!set || setCount != count) {
        set.reset();
        set = std::make_unique<StageData>(count);
        setCount = count;
    }
    return *set;
}

// The list as its window has it: the stage table in its primary-index order
// under the paging grid model.
struct List {
    explicit List(StageData& data) : keys(data.olderDatabase.get(), true, QStringLiteral("LASKUTUS")) {
        for (const char* field :
             {"Lista", "Lahete", "Tilapaiva", "Toimasnum", "Toimnimi", "Laskunimi", "Lasku", "Laskusumma"})
            model.AddColumn(GridColumn{field, field, 10, Qt::AlignLeft, {}, {}, {}});
        model.SetCursor(keys.VEKTable);
    }
    TDB1AMyynkeyt keys;
    GridModel model;
};

int ReadScreen(GridModel& model, int firstRow) {
    int cells = 0;
    for (int row = std::max(firstRow, 0); row < std::min(firstRow + kScreenRows, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            cells += model.data(model.index(row, column)).toString().isEmpty() ? 0 : 1;
    return cells;
}

void BM_FirstScreen_List(benchmark::State& state) {
    StageData& data = DataOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        List list(data);
        benchmark::DoNotOptimize(ReadScreen(list.model, 0));
    }
}

void BM_FirstScreen_Plain(benchmark::State& state) {
    StageData& data = DataOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(data.plain->Run(data.firstScreen));
}

void BM_JumpToEnd_List(benchmark::State& state) {
    StageData& data = DataOf(static_cast<int>(state.range(0)));
    List list(data);
    for (auto _ : state) {
        // From the first screen, which is not part of the jump.
        state.PauseTiming();
        list.keys.VEKTable->First();
        list.model.SyncFromCursor();
        ReadScreen(list.model, 0);
        state.ResumeTiming();
        list.keys.VEKTable->Last();
        const int row = list.model.SyncFromCursor();
        benchmark::DoNotOptimize(ReadScreen(list.model, row - kScreenRows + 1));
    }
}

void BM_JumpToEnd_Plain(benchmark::State& state) {
    StageData& data = DataOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(data.plain->Run(data.lastScreen));
}

void BM_CustomerSearch_List(benchmark::State& state) {
    StageData& data = DataOf(static_cast<int>(state.range(0)));
    List list(data);
    StageListSearch search(*list.keys.VEKTable, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.Run(StageSearchKind::DeliveryCustomerNo, data.wanted));
        benchmark::DoNotOptimize(ReadScreen(list.model, list.model.SyncFromCursor()));
    }
}

void BM_CustomerSearch_Plain(benchmark::State& state) {
    StageData& data = DataOf(static_cast<int>(state.range(0)));
    const std::vector<QByteArray> pattern{("%" + data.wanted + "%").toUtf8()};
    for (auto _ : state)
        benchmark::DoNotOptimize(data.plain->Run(data.customerSearch, pattern));
}

void RegisterAll() {
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"BM_FirstScreen_List", BM_FirstScreen_List},       {"BM_FirstScreen_Plain", BM_FirstScreen_Plain},
        {"BM_JumpToEnd_List", BM_JumpToEnd_List},           {"BM_JumpToEnd_Plain", BM_JumpToEnd_Plain},
        {"BM_CustomerSearch_List", BM_CustomerSearch_List}, {"BM_CustomerSearch_Plain", BM_CustomerSearch_Plain},
    };
    // Size by size (one data set at a time), each pair of sides in turn,
    // five rounds: both sides meet the machine of the same moments.
    const int rounds = TinyBenchRun() ? 1 : 5;
    for (const int size : kSizes)
        for (int round = 0; round < rounds; ++round)
            for (const auto& [name, function] : benchmarks)
                benchmark::RegisterBenchmark(name, function)->Arg(size)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nStage list / plain SQL (goal: 2 or less), list time\n");
    for (const char* name : {"FirstScreen", "JumpToEnd", "CustomerSearch"}) {
        for (const int size : kSizes) {
            const std::string suffix = "/" + std::to_string(size);
            const double list = reporter.TimeOf(std::string("BM_") + name + "_List" + suffix);
            const double plain = reporter.TimeOf(std::string("BM_") + name + "_Plain" + suffix);
            if (list <= 0 || plain <= 0)
                continue;
            std::printf("  %-15s %8d  %6.2f  %9.3f ms\n", name, size, list / plain, list);
        }
    }
    // Before the session's own statics go.
    set.reset();
    benchmark::Shutdown();
    return 0;
}
