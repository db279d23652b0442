// The customer list over 1,000, 100,000 and 1,000,000 customers beside the
// same work done with the fastest plain SQLite statements on the same file,
// each prepared once: open the list and show its first screen (the plain
// side reads the screen; the grid only estimates its row count), seek an
// alphabetisation key as typing does and show the screen from it, jump to
// the last row, and search a name part (the plain side scans the names and
// takes the first match in key order). The list is the one the window shows:
// the active, live customers in key order with the SIDOSDET columns. The
// data set is used through the program once and closed before the figures,
// so the planner has the statistics the program keeps. The two sides run
// interleaved, repeated (bench_interleave.h); after the usual table it prints
// each ratio of the medians (list time / plain time; goal: 2 or less, the
// name search 1.5) and the rows the grid held in memory (goal: a few
// screens, not the table).
#include "bench/bench_interleave.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/heap_tuning.h"
#include "data/frames/database.h"
#include "data/parties/party_views.h"
#include "platform/ui/grid_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace orvel;
using namespace orvel::store;

constexpr int kScreenRows = 40;
const std::vector<int> kSizes = TinyBenchRun() ? std::vector<int>{300} : std::vector<int>{1000, 100000, 1000000};

const char* const kSyllables[] = {"AAL", "BER", "HEI", "JOK", "KAR", "KOS", "LAH", "MAK",
                                  "NIE", "PEL", "RAN", "SAL", "TAN", "VIR", "YLI", "ÖST"};

// Keys in an order of their own, so that the key order differs from the row order.
QString KeyOf(int i, int count) {
    const int scrambled = static_cast<int>((static_cast<long long>(i) * 7919) % count);
    return QString::fromUtf8(kSyllables[scrambled % 16]) + QString::fromUtf8(kSyllables[(scrambled / 16) % 16]) +
           QStringLiteral(" %1").arg(scrambled, 7, 10, QLatin1Char('0'));
}

// One data set: every tenth customer not active, every fiftieth deleted.
struct Customers {
    explicit Customers(int count) : count(count) {
        database.Connect(dir.path(), dir.path() + "/work");
        {
            TDV3Asiakas create(&database);
            create.OpenTable();
        }
        { TDB3Sidosdet create(&database, true); }
        sqlite3_open_v2(QFile::encodeName(dir.filePath("Orvel.db")).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* customer = Prepare("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, POSTINO, AKTIIVI, TILA) "
                                         "VALUES (?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* details = Prepare("INSERT INTO SIDOSDET (SIDOSID, SIDOSTYYPPI, NIMI, NIMI2, PUHELIN, FAKSI) "
                                        "VALUES (?, 1, ?, 'Myynti', ?, ?)");
        for (int i = 1; i <= count; ++i) {
            const QByteArray key = KeyOf(i, count).toUtf8();
            const QByteArray name = QStringLiteral("Yritys %1 Oy").arg(i, 7, 10, QLatin1Char('0')).toUtf8();
            const QByteArray phone = QStringLiteral("09-%1").arg(i).toUtf8();
            sqlite3_bind_int(customer, 1, i);
            sqlite3_bind_text(customer, 2, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(customer, 3, i);
            sqlite3_bind_int(customer, 4, i % 99999);
            sqlite3_bind_int(customer, 5, i % 10 == 0 ? 1 : 0);
            sqlite3_bind_int(customer, 6, i % 50 == 7 ? 1 : 0);
            Step(customer);
            sqlite3_bind_int(details, 1, i);
            sqlite3_bind_text(details, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(details, 3, phone.constData(), static_cast<int>(phone.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(details, 4, phone.constData(), static_cast<int>(phone.size()), SQLITE_TRANSIENT);
            Step(details);
        }
        sqlite3_finalize(customer);
        sqlite3_finalize(details);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        // The name that the name search looks for: the last customer of the list.
        sqlite3_stmt* last = Prepare("SELECT d.NIMI FROM ASIAKAS a JOIN SIDOSDET d ON d.SIDOSID = a.SIDOSID "
                                     "WHERE a.TILA = 0 AND a.AKTIIVI = 0 ORDER BY a.AAKKOSID DESC LIMIT 1");
        if (sqlite3_step(last) == SQLITE_ROW)
            lastName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(last, 0)));
        sqlite3_finalize(last);
        UseOnceAndClose();
    }
    // As a user's first session over the data: the list opened and searched
    // by name, then the program closed, which keeps the planner's statistics.
    void UseOnceAndClose();
    ~Customers() { sqlite3_close_v2(raw); }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(raw));
        return s;
    }
    void Step(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE)
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(raw));
        sqlite3_reset(s);
    }

    int count;
    QTemporaryDir dir;
    TVEK3Database database;
    sqlite3* raw = nullptr;
    QString lastName;
};

Customers& DataOf(int count) {
    static std::map<int, std::unique_ptr<Customers>> sets;
    std::unique_ptr<Customers>& set = sets[count];
    if (!set)
        set = std::make_unique<Customers>(count);
    return *set;
}

// The customer list as its window builds it: the view on the key order, the
// number and the SIDOSDET columns, the parties of each page read together.
struct List {
    explicit List(Customers& data) : view(&data.database) {
        view.VEKTable.SetIndexName("UNQ_ASIAKAS_NIMI");
        view.OpenTable();
        GridColumns columns{{"ASIAKASNO", "Asiak.no", 8, Qt::AlignLeft, {}, {}, {}}};
        QStringList shown;
        for (const char* field : {"NIMI", "NIMI2", "PUHELIN", "FAKSI"}) {
            GridColumn column{field, field, 30, Qt::AlignLeft, {}, {}, {}};
            shown << QString::fromLatin1(field);
            const int lookupColumn = PartyDetailsLookup::ColumnIndex(shown.back());
            column.compute = [this, lookupColumn](const GridRowValues& row) {
                // As the window asks: by a name made once, not a text converted for every cell.
                return view.LookupValue(static_cast<std::int32_t>(row.Field(QStringLiteral("SIDOSID")).ToInt()),
                                        lookupColumn);
            };
            column.text = [this, lookupColumn](const GridRowValues& row) {
                return view.LookupText(static_cast<std::int32_t>(row.Field(QStringLiteral("SIDOSID")).ToInt()),
                                       lookupColumn);
            };
            column.reads = QStringList{QStringLiteral("SIDOSID")};
            columns.push_back(std::move(column));
        }
        model.SetColumns(std::move(columns));
        view.Lookup().SetPageColumns(shown);
        model.SetPageReadHook(
            [this](const std::vector<ViewRow>& rows, const CursorView& v) {
                view.ReadPageDetails(rows, v.FieldIndex(QStringLiteral("SIDOSID")));
            },
            {QStringLiteral("SIDOSID")});
        model.SetFirstScreenJoin(view.Lookup().PageJoin(QStringLiteral("SIDOSID")));
        // As the window's grid does for a screen of kScreenRows rows.
        model.SetScreenRows(kScreenRows);
        model.SetCursor(&view.VEKTable);
    }
    TDV3Asiakas view;
    GridModel model;
};

void Customers::UseOnceAndClose() {
    {
        List list(*this);
        list.view.VEKTable.First();
        list.view.SearchNext(4, lastName.mid(3).toLower());
    }
    database.Disconnect();
    database.Connect(dir.path(), dir.path() + "/work");
}

// What a grid paints of one screen: every cell's text.
int ReadScreen(GridModel& model, int firstRow) {
    int cells = 0;
    for (int row = std::max(firstRow, 0); row < std::min(firstRow + kScreenRows, model.rowCount()); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            cells += model.data(model.index(row, column)).toString().isEmpty() ? 0 : 1;
    }
    return cells;
}

// The plain side reads the same cells as text.
int StepScreen(sqlite3_stmt* s) {
    int cells = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 1; c <= 5; ++c) {
            const QString text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
            cells += text.isEmpty() ? 0 : 1;
        }
    }
    sqlite3_reset(s);
    return cells;
}

#define SCREEN_SELECT                                                                                                  \
    "SELECT a.rowid, a.ASIAKASNO, d.NIMI, d.NIMI2, d.PUHELIN, d.FAKSI FROM ASIAKAS a "                                 \
    "LEFT JOIN SIDOSDET d ON d.SIDOSID = a.SIDOSID WHERE a.TILA = 0 AND a.AKTIIVI = 0 "

std::map<std::string, int> rowsHeld;

void Held(const char* name, const benchmark::State& state, int held) {
    rowsHeld[std::string(name) + "/" + std::to_string(state.range(0))] = held;
}

// A key some way into the list, another one each time.
QString WantedKey(int n, int count) {
    return KeyOf(static_cast<int>((static_cast<long long>(n) * 104729) % count) + 1, count).left(7);
}

void BM_Open_List(benchmark::State& state) {
    Customers& data = DataOf(static_cast<int>(state.range(0)));
    int held = 0;
    for (auto _ : state) {
        List list(data);
        benchmark::DoNotOptimize(ReadScreen(list.model, 0));
        held = list.model.RowsHeld();
    }
    Held("Open", state, held);
}

void BM_Open_Plain(benchmark::State& state) {
    Customers& data = DataOf(static_cast<int>(state.range(0)));
    sqlite3_stmt* page = data.Prepare(SCREEN_SELECT "ORDER BY a.AAKKOSID, a.rowid LIMIT 40");
    for (auto _ : state)
        benchmark::DoNotOptimize(StepScreen(page));
    sqlite3_finalize(page);
}

void BM_KeySearch_List(benchmark::State& state) {
    Customers& data = DataOf(static_cast<int>(state.range(0)));
    List list(data);
    int held = 0;
    int n = 0;
    for (auto _ : state) {
        int row = -1;
        {
            // As the window seeks and places the found row: under one read.
            const SharedRead together(list.view.VEKTable.connection());
            list.view.GotoNearestKey(1, WantedKey(++n, data.count));
            row = list.model.SyncFromCursor();
        }
        benchmark::DoNotOptimize(ReadScreen(list.model, row));
        held = list.model.RowsHeld();
    }
    Held("KeySearch", state, held);
}

void BM_KeySearch_Plain(benchmark::State& state) {
    Customers& data = DataOf(static_cast<int>(state.range(0)));
    sqlite3_stmt* screen = data.Prepare(SCREEN_SELECT "AND a.AAKKOSID >= ? ORDER BY a.AAKKOSID, a.rowid LIMIT 40");
    int n = 0;
    for (auto _ : state) {
        const QByteArray wanted = WantedKey(++n, data.count).toUtf8();
        sqlite3_bind_text(screen, 1, wanted.constData(), static_cast<int>(wanted.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(StepScreen(screen));
    }
    sqlite3_finalize(screen);
}

// The list is open on its first screen; Ctrl+End takes it to the last row.
void BM_JumpToEnd_List(benchmark::State& state) {
    Customers& data = DataOf(static_cast<int>(state.range(0)));
    List list(data);
    int held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list.view.VEKTable.First();
        list.model.SetPaging(GridModel::kDefaultPageRows, 6); // drops the kept pages: the first screen only
        list.model.SyncFromCursor();
        ReadScreen(list.model, 0);
        state.ResumeTiming();
        list.view.VEKTable.Last();
        const int row = list.model.SyncFromCursor();
        benchmark::DoNotOptimize(ReadScreen(list.model, row - kScreenRows + 1));
        held = list.model.RowsHeld();
    }
    Held("JumpToEnd", state, held);
}

void BM_JumpToEnd_Plain(benchmark::State& state) {
    Customers& data = DataOf(static_cast<int>(state.range(0)));
    sqlite3_stmt* last = data.Prepare(SCREEN_SELECT "ORDER BY a.AAKKOSID DESC, a.rowid DESC LIMIT 40");
    for (auto _ : state)
        benchmark::DoNotOptimize(StepScreen(last));
    sqlite3_finalize(last);
}

// "Asiakasnimellä" from the first row for the name of the list's last customer.
void BM_NameSearch_List(benchmark::State& state) {
    Customers& data = DataOf(static_cast<int>(state.range(0)));
    List list(data);
    const QString needle = data.lastName.mid(3).toLower();
    for (auto _ : state) {
        list.view.VEKTable.First();
        if (!list.view.SearchNext(4, needle)) {
            state.SkipWithError("name not found");
            return;
        }
        list.model.SyncFromCursor();
    }
}

void BM_NameSearch_Plain(benchmark::State& state) {
    Customers& data = DataOf(static_cast<int>(state.range(0)));
    // The names scanned first (CROSS JOIN keeps that order), each match's
    // customer by its key, the first in key order kept.
    sqlite3_stmt* like = data.Prepare("SELECT a.rowid FROM SIDOSDET d CROSS JOIN ASIAKAS a ON a.SIDOSID = d.SIDOSID "
                                      "WHERE a.TILA = 0 AND a.AKTIIVI = 0 AND d.NIMI LIKE ? "
                                      "ORDER BY a.AAKKOSID, a.rowid LIMIT 1");
    const QByteArray pattern = ("%" + data.lastName.mid(3).toLower() + "%").toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(like, 1, pattern.constData(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(like) != SQLITE_ROW) {
            state.SkipWithError("name not found");
            return;
        }
        benchmark::DoNotOptimize(sqlite3_column_int64(like, 0));
        sqlite3_reset(like);
    }
    sqlite3_finalize(like);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const int size : kSizes)
        b->Arg(size);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Open_List)->Apply(Sizes);
BENCHMARK(BM_Open_Plain)->Apply(Sizes);
BENCHMARK(BM_KeySearch_List)->Apply(Sizes);
BENCHMARK(BM_KeySearch_Plain)->Apply(Sizes);
BENCHMARK(BM_JumpToEnd_List)->Apply(Sizes);
BENCHMARK(BM_JumpToEnd_Plain)->Apply(Sizes);
BENCHMARK(BM_NameSearch_List)->Apply(Sizes);
BENCHMARK(BM_NameSearch_Plain)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    // The heap as the program sets it at start.
    KeepFreedHeapForReuse();
    QCoreApplication app(argc, argv);
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCustomer list / plain SQLite (goal: 2 or less, NameSearch 1.5), list time, rows held\n");
    for (const char* name : {"Open", "KeySearch", "JumpToEnd", "NameSearch"}) {
        for (const int size : kSizes) {
            const std::string suffix = "/" + std::to_string(size);
            const double ours = reporter.TimeOf(std::string("BM_") + name + "_List" + suffix);
            const double raw = reporter.TimeOf(std::string("BM_") + name + "_Plain" + suffix);
            if (ours <= 0 || raw <= 0)
                continue;
            std::printf("  %-10s %8d  %6.2f  %9.3f ms  %d rows held\n", name, size, ours / raw, ours,
                        rowsHeld[name + suffix]);
        }
    }
    return 0;
}
