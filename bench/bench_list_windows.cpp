// The list windows as a user meets them, at 1,000 and 1,000,000 rows: the
// customer list (active customers in name order), the product list (one stock
// group) and the invoicing-permission stage window, each made, opened and
// shown offscreen until its first screen is painted, and Ctrl+End in the open
// window until the last screen is painted. Nothing a window does may grow
// with its rows, so each figure at 1,000,000 rows should stay within 20 % of
// the same at 1,000; the table after the run prints that ratio. The work of
// both sizes is the same screen of rows: there is no plain-SQL side here
// (bench_lists, bench_product_list and bench_stage_lists compare the reads
// with plain SQL). Both data sets are made first, and every benchmark of
// either size runs five times, all shuffled together, so that both sizes
// meet the machine of the same moments; the figures are medians. SQLite only.
#include "bench/bench_interleave.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_session_data.h"
#include "bench/bench_size.h"
#include "core/heap_tuning.h"
#include "core/settings_values.h"
#include "data/frames/older_database.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_views.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "parties/customers/customer_list.h"
#include "platform/ui/data_grid.h"
#include "products/list/product_list_window.h"
#include "sales_windows/stage_windows/stage_windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace orvel;

const std::vector<int> kSizes = TinyBenchRun() ? std::vector<int>{50, 300} : std::vector<int>{1000, 1000000};
const QString kGroup = QStringLiteral("RU");

// Customers, products of one stock group and invoicing-permission keys,
// count of each, in a data directory of their own. One data set at a time is
// the session's (the session is the process's): Use makes it so.
class WindowData {
public:
    explicit WindowData(int count) {
        Use();
        FillCustomers(count);
        FillProducts(count);
        FillStageKeys(count);
    }
    ~WindowData() {
        if (inUse == this)
            Leave();
    }

    // This data set as the session's, the other one's connection closed.
    void Use() {
        if (inUse == this)
            return;
        if (inUse != nullptr)
            inUse->Leave();
        database = UseDirectoryAsSession(dir.path());
        const QString older = dir.filePath(QStringLiteral("vanha"));
        QDir().mkpath(older);
        SetOlderStoreConnectionSource([this] { return &database->Connection(); });
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        olderDatabase = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        inUse = this;
    }

    QTemporaryDir dir;
    TVEK3Database* database = nullptr;
    std::unique_ptr<TVEK1Database> olderDatabase;
    static inline WindowData* inUse = nullptr;

private:
    void Leave() {
        olderDatabase.reset();
        FreeSession();
        database = nullptr;
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
        inUse = nullptr;
    }

    // Written straight into the file in one transaction: a million customers
    // through the program would take the benchmark's whole time.
    void FillCustomers(int count) {
        {
            TDV3Asiakas create(database);
            create.OpenTable();
        }
        { TDB3Sidosdet create(database, true); }
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(QDir(Settings().SalesDirectory).filePath("Orvel.db")).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* customer = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, AKTIIVI, TILA) VALUES (?, ?, ?, 0, 0)",
                           -1, &customer, nullptr);
        sqlite3_stmt* details = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO SIDOSDET (SIDOSID, SIDOSTYYPPI, NIMI, NIMI2, PUHELIN, FAKSI) "
                           "VALUES (?, 1, ?, 'Myynti', ?, ?)",
                           -1, &details, nullptr);
        for (int i = 1; i <= count; ++i) {
            const QByteArray name = QStringLiteral("Yritys %1 Oy").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
            const QByteArray key = name.toUpper();
            const QByteArray phone = QStringLiteral("09-%1").arg(i).toUtf8();
            sqlite3_bind_int(customer, 1, i);
            sqlite3_bind_text(customer, 2, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(customer, 3, i);
            if (sqlite3_step(customer) != SQLITE_DONE)
                std::fprintf(stderr, "customer: %s\n", sqlite3_errmsg(raw));
            sqlite3_reset(customer);
            sqlite3_bind_int(details, 1, i);
            sqlite3_bind_text(details, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(details, 3, phone.constData(), static_cast<int>(phone.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(details, 4, phone.constData(), static_cast<int>(phone.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(details) != SQLITE_DONE)
                std::fprintf(stderr, "details: %s\n", sqlite3_errmsg(raw));
            sqlite3_reset(details);
        }
        sqlite3_finalize(customer);
        sqlite3_finalize(details);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(raw);
    }

    void FillProducts(int count) {
        TDB1ATuoteryhma groups(olderDatabase.get(), false);
        groups.CreateTableIfMissing();
        groups.OpenTable();
        COB1Tuoteryhma group;
        group.Ryhma = kGroup;
        group.Ryhmaindex = StockGroupKey(kGroup);
        group.Ryhmanimi = QStringLiteral("Ruuvit");
        group.Alvkoodi = 1;
        groups.AppendObject(&group);
        TDB1ATuotteet products(olderDatabase.get(), false);
        products.CreateTableIfMissing();
        products.OpenTable();
        TransactionGuard fill(database);
        for (int i = 1; i <= count; ++i) {
            COB1Tuotteet product;
            product.TuoteID = i;
            product.Ryhmaindex = group.Ryhmaindex;
            product.Tuotenumero = QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
            product.Tuoteindex = product.Tuotenumero;
            product.Tuotenimi = QStringLiteral("Tuote %1").arg(i);
            product.Hinta1 = 10;
            product.Ostohinta = 5;
            products.AppendObject(&product);
        }
        fill.End(0);
    }

    void FillStageKeys(int count) {
        TDB1AMyynkeyt keys(olderDatabase.get(), true, QStringLiteral("LASKLUPA"));
        TransactionGuard fill(database);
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
    }
};

std::map<int, std::unique_ptr<WindowData>> dataSets;

WindowData& DataOf(int count) {
    std::unique_ptr<WindowData>& data = dataSets[count];
    if (!data)
        data = std::make_unique<WindowData>(count);
    data->Use();
    return *data;
}

std::unique_ptr<QWidget> OpenCustomerList(WindowData&) {
    auto list = std::make_unique<TUIL3AsiakasA>(nullptr);
    list->OpenTableWithIndex(QStringLiteral("UNQ_ASIAKAS_NIMI"));
    return list;
}

std::unique_ptr<QWidget> OpenProductList(WindowData& data) {
    return std::make_unique<TLPxTuotteet>(nullptr, data.olderDatabase.get());
}

std::unique_ptr<QWidget> OpenStageWindow(WindowData& data) {
    return std::make_unique<TLPxLasklupa>(nullptr, data.olderDatabase.get());
}

using Opener = std::unique_ptr<QWidget> (*)(WindowData&);

// Shown, the events it posts handled, and drawn as the screen shows it.
void Paint(QWidget& window) {
    window.show();
    QApplication::processEvents();
    QPixmap drawn = window.grab();
    benchmark::DoNotOptimize(drawn);
}

DataGrid* ListGrid(QWidget& window, const char* name) {
    auto* grid = window.findChild<DataGrid*>(QString::fromLatin1(name));
    return grid != nullptr ? grid : window.findChild<DataGrid*>();
}

int RowsOf(QWidget& window, const char* gridName) {
    DataGrid* grid = ListGrid(window, gridName);
    return grid != nullptr && grid->model() != nullptr ? grid->model()->rowCount() : -1;
}

void Open(benchmark::State& state, Opener open, const char* gridName) {
    WindowData& data = DataOf(static_cast<int>(state.range(0)));
    {
        // The first open after the data set became the session's fills the
        // caches; not timed.
        std::unique_ptr<QWidget> first = open(data);
        Paint(*first);
    }
    QApplication::processEvents();
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = open(data);
        window->resize(1000, 700);
        Paint(*window);
        rows = RowsOf(*window, gridName);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (rows < 1)
        state.SkipWithError("the window showed no rows");
}

void PressOnGrid(QWidget& window, const char* gridName, Qt::Key key) {
    DataGrid* grid = ListGrid(window, gridName);
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QApplication::sendEvent(grid, &release);
}

// The window is open on its first screen; Ctrl+End takes it to the last row.
void ToEnd(benchmark::State& state, Opener open, const char* gridName) {
    WindowData& data = DataOf(static_cast<int>(state.range(0)));
    std::unique_ptr<QWidget> window = open(data);
    window->resize(1000, 700);
    Paint(*window);
    DataGrid* grid = ListGrid(*window, gridName);
    if (grid == nullptr) {
        state.SkipWithError("no grid");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        PressOnGrid(*window, gridName, Qt::Key_Home);
        Paint(*window);
        state.ResumeTiming();
        PressOnGrid(*window, gridName, Qt::Key_End);
        Paint(*window);
    }
    if (grid->currentIndex().row() != grid->model()->rowCount() - 1)
        state.SkipWithError("Ctrl+End did not reach the last row");
}

void BM_Open_Customers(benchmark::State& state) {
    Open(state, OpenCustomerList, "DBGrid");
}
void BM_End_Customers(benchmark::State& state) {
    ToEnd(state, OpenCustomerList, "DBGrid");
}
void BM_Open_Products(benchmark::State& state) {
    Open(state, OpenProductList, "ProductGrid");
}
void BM_End_Products(benchmark::State& state) {
    ToEnd(state, OpenProductList, "ProductGrid");
}
void BM_Open_Stage(benchmark::State& state) {
    Open(state, OpenStageWindow, "GridForm");
}
void BM_End_Stage(benchmark::State& state) {
    ToEnd(state, OpenStageWindow, "GridForm");
}

const char* const kNames[] = {"Open_Customers", "End_Customers", "Open_Products",
                              "End_Products",   "Open_Stage",    "End_Stage"};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    KeepFreedHeapForReuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const int size : kSizes)
        DataOf(size);
    RegisterShuffledRounds(kSizes, {{"BM_Open_Customers", BM_Open_Customers},
                                    {"BM_End_Customers", BM_End_Customers},
                                    {"BM_Open_Products", BM_Open_Products},
                                    {"BM_End_Products", BM_End_Products},
                                    {"BM_Open_Stage", BM_Open_Stage},
                                    {"BM_End_Stage", BM_End_Stage}});
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    dataSets.clear();
    const std::string small = "/" + std::to_string(kSizes.front());
    const std::string large = "/" + std::to_string(kSizes.back());
    std::printf("\nTime at %d rows / time at %d rows (goal: 1.2 or less)\n", kSizes.back(), kSizes.front());
    for (const char* name : kNames) {
        const double atSmall = reporter.TimeOf(std::string("BM_") + name + small);
        const double atLarge = reporter.TimeOf(std::string("BM_") + name + large);
        if (atSmall > 0 && atLarge > 0)
            std::printf("  %-15s %6.2f  (%.2f ms, %.2f ms)\n", name, atLarge / atSmall, atSmall, atLarge);
    }
    benchmark::Shutdown();
    return 0;
}
