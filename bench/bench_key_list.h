#pragma once

// A list of sales key rows (a stage list, the receivables) over 1,000,
// 100,000 and 1,000,000 rows beside plain SQL reading the same rows from the
// same table: open the list and show its first screen, jump to the last row
// and show the screen before it, and find the first document of a customer
// number (a part of the number, as the list's search takes it). The plain
// side runs, through the engine's own client library (bench_plain_sql.h: the
// SQLite C API, or libpq), the one statement each needs with a LIMIT,
// prepared once, and reads every cell as text. The sides run interleaved
// within each size, repeated; at the end each ratio of the medians (list time
// / plain time; goal: 2 or less) is printed. With ORVEL_TEST_PG set
// everything runs on that server.
#include "bench/bench_paired_rounds.h"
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvel::bench {

// What differs between the lists: the table, how a generated row is filled,
// the columns the window shows and the customer number the search takes.
struct KeyListKind {
    const char* title;
    QString table;
    // The table as its window opens it (with the table's own layout).
    std::function<std::unique_ptr<TDB1AMyynkeyt>(TVEK1Database* database)> open;
    std::function<void(SalesKeyRecord& key, int i, std::int32_t customer)> fill;
    std::vector<const char*> columns;
    StageSearchKind search;
    const char* searchColumn;
};

inline constexpr int kKeyListScreenRows = 40;

inline std::int32_t KeyListCustomer(long long i) {
    return static_cast<std::int32_t>(100000 + (i * 7919) % 900000);
}

class KeyListData {
public:
    KeyListData(const KeyListKind& kind, int count) {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.filePath("work"));
        SetDefaultDatabaseProvider([this] { return &database; });
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString older = dir.filePath("vanha");
        QDir().mkpath(older);
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        olderDatabase = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        const std::unique_ptr<TDB1AMyynkeyt> keys = kind.open(olderDatabase.get());
        TransactionGuard fill(&database);
        for (int i = 1; i <= count; ++i) {
            SalesKeyRecord key;
            const std::int32_t customer = KeyListCustomer(i);
            key.Lista = i;
            key.Toimasnum = customer;
            key.Laskuasnum = customer;
            SetKeyToimnimi(key, QStringLiteral("Asiakas %1 Oy").arg(customer));
            SetKeyLaskunimi(key, QStringLiteral("Asiakas %1 Oy").arg(customer));
            key.Laskusumma = i % 1000;
            kind.fill(key, i, customer);
            keys->WriteKeyRecord(&key, 0);
        }
        fill.End(0);
        // The customer the search looks for: the one of the last document.
        wanted = QString::number(KeyListCustomer(count));
        const QString schema = keys->VEKTable->SchemaName();
        plain = std::make_unique<PlainSql>(database.Connection(), qEnvironmentVariable("ORVEL_TEST_PG"),
                                           std::vector<QString>{schema});
        QStringList columns;
        for (const char* column : kind.columns)
            columns << QString::fromLatin1(column);
        // "Index" is a keyword and must be quoted; quoted in lower case it
        // names the column on both engines, as the server keeps names folded
        // to lower case.
        const QString select = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                               QStringLiteral(" from ") + plain->Table(schema, kind.table);
        // The list's order, as its index keeps it: empty fields first on
        // both engines (the server's index says so; said otherwise, the
        // server sorts the whole table instead of reading the index).
        const bool server = !qEnvironmentVariable("ORVEL_TEST_PG").isEmpty();
        const QString forward = server
                                    ? QStringLiteral("\"index\" nulls first, Tilapaiva nulls first, Lista nulls first")
                                    : QStringLiteral("\"index\", Tilapaiva, Lista");
        const QString backward = server ? QStringLiteral("\"index\" desc nulls last, Tilapaiva desc nulls last, "
                                                         "Lista desc nulls last")
                                        : QStringLiteral("\"index\" desc, Tilapaiva desc, Lista desc");
        firstScreen = plain->Prepare(select + QStringLiteral(" order by ") + forward + QStringLiteral(" limit 40"));
        lastScreen = plain->Prepare(select + QStringLiteral(" order by ") + backward + QStringLiteral(" limit 40"));
        customerSearch = plain->Prepare(select + QStringLiteral(" where cast(%1 as text) like ? order by %2 limit 40")
                                                     .arg(QString::fromLatin1(kind.searchColumn), forward));
    }
    ~KeyListData() {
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

// The list as its window has it: the table in its primary-index order under
// the paging grid model, with the window's columns.
struct KeyList {
    KeyList(const KeyListKind& kind, KeyListData& data) : keys(kind.open(data.olderDatabase.get())) {
        for (const char* field : kind.columns)
            model.AddColumn(GridColumn{field, field, 10, Qt::AlignLeft, {}, {}, {}});
        model.SetCursor(keys->VEKTable);
    }
    std::unique_ptr<TDB1AMyynkeyt> keys;
    GridModel model;
};

inline int ReadKeyListScreen(GridModel& model, int firstRow) {
    int cells = 0;
    for (int row = std::max(firstRow, 0); row < std::min(firstRow + kKeyListScreenRows, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            cells += model.data(model.index(row, column)).toString().isEmpty() ? 0 : 1;
    return cells;
}

// Runs the six benchmarks of the kind size by size and prints the ratios.
inline int RunKeyListBenchmarks(const KeyListKind& kind, int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<int> sizes = TinyBenchRun() ? std::vector<int>{300} : std::vector<int>{1000, 100000, 1000000};
    // One data set at a time (the session is the process's).
    std::unique_ptr<KeyListData> set;
    int setCount = 0;
    auto dataOf = [&](benchmark::State& state) -> KeyListData& {
        const int count = static_cast<int>(state.range(0));
        if (!set || setCount != count) {
            set.reset();
            set = std::make_unique<KeyListData>(kind, count);
            setCount = count;
        }
        return *set;
    };
    const std::vector<std::pair<std::string, PairedBody>> benchmarks{
        {"BM_FirstScreen_List",
         [&](benchmark::State& state) {
             KeyListData& data = dataOf(state);
             for (auto _ : state) {
                 KeyList list(kind, data);
                 benchmark::DoNotOptimize(ReadKeyListScreen(list.model, 0));
             }
         }},
        {"BM_FirstScreen_Plain",
         [&](benchmark::State& state) {
             KeyListData& data = dataOf(state);
             for (auto _ : state)
                 benchmark::DoNotOptimize(data.plain->Run(data.firstScreen));
         }},
        {"BM_JumpToEnd_List",
         [&](benchmark::State& state) {
             KeyListData& data = dataOf(state);
             KeyList list(kind, data);
             for (auto _ : state) {
                 // From the first screen, which is not part of the jump.
                 state.PauseTiming();
                 list.keys->VEKTable->First();
                 list.model.SetPaging(GridModel::kDefaultPageRows, 6); // drops the kept pages: the first screen only
                 list.model.SyncFromCursor();
                 ReadKeyListScreen(list.model, 0);
                 state.ResumeTiming();
                 list.keys->VEKTable->Last();
                 const int row = list.model.SyncFromCursor();
                 benchmark::DoNotOptimize(ReadKeyListScreen(list.model, row - kKeyListScreenRows + 1));
             }
         }},
        {"BM_JumpToEnd_Plain",
         [&](benchmark::State& state) {
             KeyListData& data = dataOf(state);
             for (auto _ : state)
                 benchmark::DoNotOptimize(data.plain->Run(data.lastScreen));
         }},
        {"BM_CustomerSearch_List",
         [&](benchmark::State& state) {
             KeyListData& data = dataOf(state);
             KeyList list(kind, data);
             StageListSearch search(*list.keys->VEKTable, nullptr);
             for (auto _ : state) {
                 benchmark::DoNotOptimize(search.Run(kind.search, data.wanted));
                 benchmark::DoNotOptimize(ReadKeyListScreen(list.model, list.model.SyncFromCursor()));
             }
         }},
        {"BM_CustomerSearch_Plain",
         [&](benchmark::State& state) {
             KeyListData& data = dataOf(state);
             const std::vector<QByteArray> pattern{("%" + data.wanted + "%").toUtf8()};
             for (auto _ : state)
                 benchmark::DoNotOptimize(data.plain->Run(data.customerSearch, pattern));
         }},
    };
    RunPairedRounds(argc, argv, sizes, benchmarks, kind.title, {"FirstScreen", "JumpToEnd", "CustomerSearch"});
    // Before the session's own statics go.
    set.reset();
    benchmark::Shutdown();
    return 0;
}

} // namespace orvel::bench
