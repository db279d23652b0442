// A purchase stage list (awaiting delivery) over 1,000, 100,000 and
// 1,000,000 key rows, each with its order header, beside plain SQL reading
// the same rows: open the list and show its first screen, jump to the last
// row and show the screen before it, find the first order of a supplier
// number (a part of the number, as the list's search takes it) and the first
// order of an order number (a field of the header). The list is the window's:
// the state table in its primary-index order under the paging grid model,
// the window's columns, the order numbers of each page read from the headers
// with the page (joined in the page's statement, as the window reads them)
// before the page is shown, in a process whose heap is set as the program
// sets it at start (KeepFreedHeapForReuse). The plain side runs, through the engine's own
// client library (bench_plain_sql.h: the SQLite C API, or libpq), the one
// statement each needs (the key rows joined with their headers) with a LIMIT,
// prepared once (the screen's key rows, then their headers; a search the
// first match, then the screen from it), and reads every cell as text. The sides run interleaved
// within each size, five rounds; at the end each ratio of the medians (list
// time / plain time; goal: 2 or less) is printed. With ORVEL_TEST_PG set
// everything runs on that server.
#include "bench/bench_paired_rounds.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/heap_tuning.h"
#include "data/frames/older_database.h"
#include "data/frames/transaction_guard.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/cursor_view.h"
#include "platform/store/driver.h"
#include "platform/ui/grid_model.h"
#include "purchasing/lists/purchase_header_pages.h"
#include "purchasing/lists/purchase_list_search.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvel;

// The state table of the orders awaiting delivery.
const QString kStateTable = QStringLiteral("ODOTATOI");
constexpr int kScreenRows = 40;
// Day numbers count from 30 December 1899; the key's first part is the
// delivery day counted from year 1.
constexpr int kFirstDay = 45000;
constexpr int kDayOffset = 693594;

std::int32_t SupplierOf(long long i) {
    return static_cast<std::int32_t>(100000 + (i * 7919) % 900000);
}

QString OrderNumberOf(long long i) {
    return QStringLiteral("T%1").arg(9000000 + i);
}

class PurchaseListData {
public:
    explicit PurchaseListData(int count) {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.filePath("work"));
        SetDefaultDatabaseProvider([this] { return &database; });
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString older = dir.filePath("vanha");
        QDir().mkpath(older);
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        olderDatabase = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        TDB1AOstokeyt keys(olderDatabase.get(), true, kStateTable);
        TDB1AOstotila headers(olderDatabase.get(), true);
        TransactionGuard fill(&database);
        for (int i = 1; i <= count; ++i) {
            const std::int32_t supplier = SupplierOf(i);
            COB1Ostokeyt key;
            key.Tilapaiva = kFirstDay + i / 100;
            key.OstotilaID = key.Tilapaiva + kDayOffset;
            key.Lista = i;
            key.ToimitusID = supplier;
            key.Toimittajanum = supplier;
            key.Toimittaja = QStringLiteral("Toimittaja %1 Oy").arg(supplier);
            key.Toimitus = QStringLiteral("Varasto %1").arg(i % 7);
            keys.AppendObject(&key);
            COB1Ostotila header;
            header.Ostolista = i;
            header.Toimittajaasnum = supplier;
            header.Toimittajanimi = key.Toimittaja;
            header.Tilausnumero = OrderNumberOf(i);
            header.Toimpaiva = key.Tilapaiva;
            header.Tilausyht = i % 1000;
            headers.AppendObject(&header);
        }
        fill.End(0);
        // What the searches look for: the supplier and the order of the last
        // order, each found at the end of a walk through the list.
        wantedSupplier = QString::number(SupplierOf(count));
        wantedOrder = OrderNumberOf(count);
        const QString schema = keys.VEKTable->SchemaName();
        plain = std::make_unique<PlainSql>(database.Connection(), qEnvironmentVariable("ORVEL_TEST_PG"),
                                           std::vector<QString>{schema});
        // The key rows of the screen first, then their headers: the headers
        // of the rows passed over are never read.
        const bool server = !qEnvironmentVariable("ORVEL_TEST_PG").isEmpty();
        const QString keyTable = plain->Table(schema, kStateTable);
        const QString headerTable = plain->Table(schema, QStringLiteral("OSTOTILA"));
        const auto screen = [&](const QString& where, const QString& order) {
            return plain->Prepare(
                QStringLiteral("select k.Tilapaiva, k.Lista, k.Toimittaja, h.Tilausnumero, k.Toimitus "
                               "from (select OstotilaID, Tilapaiva, Lista, Toimittaja, Toimitus "
                               "from %1 %2 order by %3 limit 40) k "
                               "left join %4 h on h.Ostolista = k.Lista order by %3")
                    .arg(keyTable, where, order, headerTable));
        };
        // The list's order, as its index keeps it: empty fields first on
        // both engines (the server's index says so; said otherwise, the
        // server sorts the whole table instead of reading the index).
        const QString forward = server ? QStringLiteral("OstotilaID nulls first, Tilapaiva nulls first, "
                                                        "Lista nulls first")
                                       : QStringLiteral("OstotilaID, Tilapaiva, Lista");
        const QString backward = server ? QStringLiteral("OstotilaID desc nulls last, Tilapaiva desc nulls last, "
                                                         "Lista desc nulls last")
                                        : QStringLiteral("OstotilaID desc, Tilapaiva desc, Lista desc");
        firstScreen = screen({}, forward);
        lastScreen = screen({}, backward);
        // A search finds the first order that matches and shows the screen
        // from it. The searched texts are given as stored: the plain search
        // finds them without folding case.
        const QString contains = server ? QStringLiteral("strpos(%1, ?) > 0") : QStringLiteral("instr(%1, ?) > 0");
        const auto fromFirst = [&](const QString& match) {
            return QStringLiteral("where (OstotilaID, Tilapaiva, Lista) >= (select OstotilaID, Tilapaiva, Lista "
                                  "from %1 where %2 order by %3 limit 1)")
                .arg(keyTable, match, forward);
        };
        supplierSearch = screen(fromFirst(contains.arg(QStringLiteral("cast(Toimittajanum as text)"))), forward);
        orderSearch = screen(fromFirst(QStringLiteral("Lista in (select Ostolista from %1 where %2)")
                                           .arg(headerTable, contains.arg(QStringLiteral("Tilausnumero")))),
                             forward);
    }
    ~PurchaseListData() {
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
    QString wantedSupplier;
    QString wantedOrder;
    std::unique_ptr<PlainSql> plain;
    int firstScreen = -1;
    int lastScreen = -1;
    int supplierSearch = -1;
    int orderSearch = -1;
};

// The list as its window has it: the state table in its primary-index order
// under the paging grid model, with the window's columns, the order number
// read from the headers with each page (a join in the page's statement).
struct PurchaseList {
    explicit PurchaseList(PurchaseListData& data)
        : keys(data.olderDatabase.get(), true, kStateTable), headers(data.olderDatabase.get()) {
        for (const char* field : {"Tilapaiva", "Lista", "Toimittaja"})
            model.AddColumn(GridColumn{field, field, 10, Qt::AlignLeft, {}, {}, {}});
        GridColumn order{"Tilausnumero", "Tilausnumero", 10, Qt::AlignLeft, {}, {}, {}};
        order.compute = [this](const GridRowValues& row) {
            const PurchaseHeaderCells* found =
                headers.Find(static_cast<std::int32_t>(row.Field(QStringLiteral("Lista")).ToInt()));
            return found != nullptr ? found->Tilausnumero : store::Value(QString());
        };
        order.reads = QStringList{QStringLiteral("Lista")};
        model.AddColumn(order);
        model.AddColumn(GridColumn{"Toimitus", "Toimitus", 10, Qt::AlignLeft, {}, {}, {}});
        model.SetPageReadHook([this](const std::vector<store::ViewRow>& rows,
                                     const store::CursorView& view) { headers.ReadPage(rows, view); },
                              {QStringLiteral("Lista")});
        model.SetPageJoin(headers.PageJoin());
        model.SetCursor(keys.VEKTable);
    }
    TDB1AOstokeyt keys;
    PurchaseHeaderPages headers;
    GridModel model;
};

int ReadScreen(GridModel& model, int firstRow) {
    int cells = 0;
    for (int row = std::max(firstRow, 0); row < std::min(firstRow + kScreenRows, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            cells += model.data(model.index(row, column)).toString().isEmpty() ? 0 : 1;
    return cells;
}

} // namespace

int main(int argc, char** argv) {
    // The heap as the program sets it at start.
    KeepFreedHeapForReuse();
    QCoreApplication app(argc, argv);
    const std::vector<int> sizes = TinyBenchRun() ? std::vector<int>{300} : std::vector<int>{1000, 100000, 1000000};
    // One data set at a time (the session is the process's).
    std::unique_ptr<PurchaseListData> set;
    int setCount = 0;
    auto dataOf = [&](benchmark::State& state) -> PurchaseListData& {
        const int count = static_cast<int>(state.range(0));
        if (!set || setCount != count) {
            set.reset();
            set = std::make_unique<PurchaseListData>(count);
            setCount = count;
        }
        return *set;
    };
    const auto search = [&](benchmark::State& state, PurchaseSearchKind kind, const QString PurchaseListData::*text) {
        PurchaseListData& data = dataOf(state);
        PurchaseList list(data);
        PurchaseListSearch searcher(*list.keys.VEKTable, nullptr);
        for (auto _ : state) {
            benchmark::DoNotOptimize(searcher.Run(kind, data.*text));
            benchmark::DoNotOptimize(ReadScreen(list.model, list.model.SyncFromCursor()));
        }
    };
    const auto plainSearch = [&](benchmark::State& state, int PurchaseListData::*statement,
                                 const QString PurchaseListData::*text) {
        PurchaseListData& data = dataOf(state);
        const std::vector<QByteArray> pattern{(data.*text).toUtf8()};
        for (auto _ : state)
            benchmark::DoNotOptimize(data.plain->Run(data.*statement, pattern));
    };
    const std::vector<std::pair<std::string, orvel::bench::PairedBody>> benchmarks{
        {"BM_FirstScreen_List",
         [&](benchmark::State& state) {
             PurchaseListData& data = dataOf(state);
             for (auto _ : state) {
                 PurchaseList list(data);
                 benchmark::DoNotOptimize(ReadScreen(list.model, 0));
             }
         }},
        {"BM_FirstScreen_Plain",
         [&](benchmark::State& state) {
             PurchaseListData& data = dataOf(state);
             for (auto _ : state)
                 benchmark::DoNotOptimize(data.plain->Run(data.firstScreen));
         }},
        {"BM_JumpToEnd_List",
         [&](benchmark::State& state) {
             PurchaseListData& data = dataOf(state);
             PurchaseList list(data);
             for (auto _ : state) {
                 // From the first screen, which is not part of the jump.
                 state.PauseTiming();
                 list.keys.VEKTable->First();
                 // A list just opened holds its first screen only.
                 list.model.SetPaging(GridModel::kDefaultPageRows, 6);
                 list.headers.Clear();
                 list.model.SyncFromCursor();
                 ReadScreen(list.model, 0);
                 state.ResumeTiming();
                 list.keys.VEKTable->Last();
                 const int row = list.model.SyncFromCursor();
                 benchmark::DoNotOptimize(ReadScreen(list.model, row - kScreenRows + 1));
             }
         }},
        {"BM_JumpToEnd_Plain",
         [&](benchmark::State& state) {
             PurchaseListData& data = dataOf(state);
             for (auto _ : state)
                 benchmark::DoNotOptimize(data.plain->Run(data.lastScreen));
         }},
        {"BM_SupplierSearch_List",
         [&](benchmark::State& state) {
             search(state, PurchaseSearchKind::SupplierNo, &PurchaseListData::wantedSupplier);
         }},
        {"BM_SupplierSearch_Plain",
         [&](benchmark::State& state) {
             plainSearch(state, &PurchaseListData::supplierSearch, &PurchaseListData::wantedSupplier);
         }},
        {"BM_OrderSearch_List",
         [&](benchmark::State& state) { search(state, PurchaseSearchKind::OrderNo, &PurchaseListData::wantedOrder); }},
        {"BM_OrderSearch_Plain",
         [&](benchmark::State& state) {
             plainSearch(state, &PurchaseListData::orderSearch, &PurchaseListData::wantedOrder);
         }},
    };
    orvel::bench::RunPairedRounds(argc, argv, sizes, benchmarks, "Purchase stage list",
                                  {"FirstScreen", "JumpToEnd", "SupplierSearch", "OrderSearch"});
    // Before the session's own statics go.
    set.reset();
    benchmark::Shutdown();
    return 0;
}
