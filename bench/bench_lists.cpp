// A list window's grid over a table of a million rows beside the same work
// done with plain indexed SQLite statements: open the list and show its first
// screen, jump to the last row, and search a name as typing does. After the
// usual table it prints each ratio (grid time / raw time; goal: 2 or less) and
// the rows the grid held in memory (goal: a few screens, not the table).
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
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

constexpr int kRows = 1000000;
constexpr int kScreenRows = 40;

TableDef ListTable() {
    TableDef t;
    t.name = "LISTROW";
    t.columns = {IntegerColumn("ID", true), TextColumn("CODE", 12), TextColumn("NAME", 40), FloatColumn("SALDO"),
                 IntegerColumn("TILA")};
    t.indexes = {MakeIndex("", "ID", true, true), MakeIndex("IDX_NAME", "NAME")};
    return t;
}

// Names in an order of their own, so the name index differs from the row order.
QString NameOf(int i) {
    const int scrambled = static_cast<int>((static_cast<long long>(i) * 7919) % kRows);
    return QStringLiteral("Asiakas %1").arg(scrambled, 7, 10, QLatin1Char('0'));
}

struct Data {
    Data() {
        connection.Open(dir.path(), "Orvel", dir.path() + "/work");
        connection.EnsureTable(ListTable());
        sqlite3_open_v2(QFile::encodeName(dir.filePath("Orvel.db")).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO LISTROW (ID, CODE, NAME, SALDO, TILA) VALUES (?, ?, ?, ?, 0)", -1, &insert,
                           nullptr);
        for (int i = 1; i <= kRows; ++i) {
            const QByteArray code = QStringLiteral("K%1").arg(i, 8, 10, QLatin1Char('0')).toUtf8();
            const QByteArray name = NameOf(i).toUtf8();
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text(insert, 2, code.constData(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 4, i * 0.25);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~Data() { sqlite3_close_v2(raw); }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        return s;
    }

    QTemporaryDir dir;
    Connection connection;
    sqlite3* raw = nullptr;
};

Data& Shared() {
    static Data data;
    return data;
}

GridColumns Columns() {
    return {{"CODE", "Tunnus", 10, Qt::AlignLeft, {}, {}, {}},
            {"NAME", "Nimi", 30, Qt::AlignLeft, {}, {}, {}},
            {"SALDO", "Saldo", 12, Qt::AlignRight, {}, ColumnFormat{2, false, true}, {}}};
}

// What a grid paints of one screen: every cell's text.
int ReadScreen(GridModel& model, int firstRow) {
    int cells = 0;
    for (int row = firstRow; row < std::min(firstRow + kScreenRows, model.rowCount()); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            cells += model.data(model.index(row, column)).toString().isEmpty() ? 0 : 1;
    }
    return cells;
}

// The raw side reads the same cells as text.
int StepScreen(sqlite3_stmt* s) {
    int cells = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 1; c <= 3; ++c) {
            const QString text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
            cells += text.isEmpty() ? 0 : 1;
        }
    }
    sqlite3_reset(s);
    return cells;
}

std::map<std::string, int> rowsHeld;

void BM_OpenFirstScreen_Grid(benchmark::State& state) {
    Data& data = Shared();
    int held = 0;
    for (auto _ : state) {
        Cursor cursor(&data.connection);
        cursor.SetTableName("LISTROW");
        cursor.SetIndexName("IDX_NAME");
        cursor.Open();
        GridModel model;
        model.SetColumns(Columns());
        model.SetCursor(&cursor);
        benchmark::DoNotOptimize(ReadScreen(model, 0));
        held = model.RowsHeld();
    }
    rowsHeld["OpenFirstScreen"] = held;
}

void BM_OpenFirstScreen_Raw(benchmark::State& state) {
    Data& data = Shared();
    sqlite3_stmt* count = data.Prepare("SELECT COUNT(*) FROM LISTROW");
    sqlite3_stmt* page =
        data.Prepare("SELECT rowid, CODE, NAME, SALDO, ID, TILA FROM LISTROW ORDER BY NAME, rowid LIMIT 40");
    for (auto _ : state) {
        sqlite3_step(count);
        benchmark::DoNotOptimize(sqlite3_column_int64(count, 0));
        sqlite3_reset(count);
        benchmark::DoNotOptimize(StepScreen(page));
    }
    sqlite3_finalize(count);
    sqlite3_finalize(page);
}

// The list is open on its first screen; Ctrl+End takes it to the last row.
void BM_JumpToLast_Grid(benchmark::State& state) {
    Data& data = Shared();
    Cursor cursor(&data.connection);
    cursor.SetTableName("LISTROW");
    cursor.SetIndexName("IDX_NAME");
    cursor.Open();
    GridModel model;
    model.SetColumns(Columns());
    model.SetCursor(&cursor);
    int held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cursor.First();
        model.SetPaging(64, 6); // drops the kept pages: the first screen only
        ReadScreen(model, 0);
        state.ResumeTiming();
        cursor.Last();
        const int row = model.SyncFromCursor();
        benchmark::DoNotOptimize(ReadScreen(model, row - kScreenRows + 1));
        held = model.RowsHeld();
    }
    rowsHeld["JumpToLast"] = held;
}

void BM_JumpToLast_Raw(benchmark::State& state) {
    Data& data = Shared();
    sqlite3_stmt* last =
        data.Prepare("SELECT rowid, CODE, NAME, SALDO FROM LISTROW ORDER BY NAME DESC, rowid DESC LIMIT 40");
    for (auto _ : state)
        benchmark::DoNotOptimize(StepScreen(last));
    sqlite3_finalize(last);
}

// Typing a name: the nearest name, its row number and the screen from it.
void BM_TypeToSearch_Grid(benchmark::State& state) {
    Data& data = Shared();
    Cursor cursor(&data.connection);
    cursor.SetTableName("LISTROW");
    cursor.SetIndexName("IDX_NAME");
    cursor.Open();
    GridModel model;
    model.SetColumns(Columns());
    model.SetCursor(&cursor);
    int held = 0;
    int n = 0;
    for (auto _ : state) {
        const QString wanted = QStringLiteral("Asiakas %1").arg((++n * 104729) % kRows, 7, 10, QLatin1Char('0'));
        cursor.FindNearest({wanted.left(12)});
        const int row = model.SyncFromCursor();
        benchmark::DoNotOptimize(ReadScreen(model, row));
        held = model.RowsHeld();
    }
    rowsHeld["TypeToSearch"] = held;
}

void BM_TypeToSearch_Raw(benchmark::State& state) {
    Data& data = Shared();
    sqlite3_stmt* nearest =
        data.Prepare("SELECT rowid, NAME FROM LISTROW WHERE NAME >= ? ORDER BY NAME, rowid LIMIT 1");
    sqlite3_stmt* position = data.Prepare("SELECT COUNT(*) FROM LISTROW WHERE (NAME, rowid) < (?, ?)");
    sqlite3_stmt* screen = data.Prepare(
        "SELECT rowid, CODE, NAME, SALDO FROM LISTROW WHERE (NAME, rowid) >= (?, ?) ORDER BY NAME, rowid LIMIT 40");
    int n = 0;
    for (auto _ : state) {
        const QByteArray wanted =
            QStringLiteral("Asiakas %1").arg((++n * 104729) % kRows, 7, 10, QLatin1Char('0')).left(12).toUtf8();
        sqlite3_bind_text(nearest, 1, wanted.constData(), static_cast<int>(wanted.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(nearest) != SQLITE_ROW) {
            sqlite3_reset(nearest);
            continue;
        }
        const sqlite3_int64 rowId = sqlite3_column_int64(nearest, 0);
        const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(nearest, 1)),
                              sqlite3_column_bytes(nearest, 1));
        sqlite3_reset(nearest);
        for (sqlite3_stmt* s : {position, screen}) {
            sqlite3_bind_text(s, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 2, rowId);
        }
        sqlite3_step(position);
        benchmark::DoNotOptimize(sqlite3_column_int64(position, 0));
        sqlite3_reset(position);
        benchmark::DoNotOptimize(StepScreen(screen));
    }
    for (sqlite3_stmt* s : {nearest, position, screen})
        sqlite3_finalize(s);
}

BENCHMARK(BM_OpenFirstScreen_Grid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFirstScreen_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpToLast_Grid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpToLast_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeToSearch_Grid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeToSearch_Raw)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nGrid over %d rows / plain SQLite (goal: 2 or less), rows held by the grid\n", kRows);
    for (const char* name : {"OpenFirstScreen", "JumpToLast", "TypeToSearch"}) {
        const std::string base = std::string("BM_") + name;
        const auto ours = reporter.times.find(base + "_Grid");
        const auto raw = reporter.times.find(base + "_Raw");
        if (ours == reporter.times.end() || raw == reporter.times.end() || raw->second <= 0)
            continue;
        std::printf("  %-16s %6.2f   %d rows held\n", name, ours->second / raw->second, rowsHeld[name]);
    }
    return 0;
}
