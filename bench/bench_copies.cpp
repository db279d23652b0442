// Several running copies of the program on one data set: 1, 2, 4 and 8
// processes, each doing for a fixed time a mix of the writes every
// workstation does: a new record id (from the copy's block, drawn from the
// server's counter, or on the embedded engine reserved by a committed update
// of a counter row), a number from a series in a numbered
// transaction of its own (two copies share each series), an edit of a row
// found by key under its record lock inside a transaction, and an append of
// a row numbered by the store. The copies
// connect first and start their work together; each copy times its own
// work, from its first operation to the end of its last (one that waited on
// another copy ends late); each benchmark reports the sum over
// the copies of their operations per second of their own time (ops_per_s);
// after the table the program prints, per engine, what 2, 4 and 8 copies did
// against one. It runs on the embedded engine and, with ORVEL_TEST_PG set (a
// libpq conninfo), on that PostgreSQL server.
#include "bench/bench_forked_copies.h"
#include "bench/bench_size.h"
#include "data/frames/database.h"
#include "data/frames/table_frame.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "platform/store/cursor.h"
#include "platform/store/store_error.h"

#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace orvel;
using namespace orvel::store;

const int kRows = BenchSize(10000, 200);
constexpr int kSeries = 4;
constexpr int kFirstSeries = 100;
const double kSeconds = TinyBenchRun() ? 0.2 : 3.0;
// ORVEL_BENCH_OPERATION=0..3 runs one kind of operation only (record ids,
// series numbers, edits, appends), to see which of them limits the mix.
const int g_onlyOperation =
    qEnvironmentVariableIsSet("ORVEL_BENCH_OPERATION") ? qEnvironmentVariableIntValue("ORVEL_BENCH_OPERATION") : -1;

TableDef EditedTable() {
    TableDef t;
    t.name = "BENCHROW";
    t.columns = {IntegerColumn("ID", true), TextColumn("NAME", 40), FloatColumn("AMOUNT")};
    t.indexes = {MakeIndex("", "ID", true, true)};
    return t;
}

TableDef AppendedTable() {
    TableDef t;
    t.name = "BENCHLOG";
    t.columns = {AutoIncColumn("NRO"), IntegerColumn("COPY"), TextColumn("TEXT", 40)};
    t.indexes = {MakeIndex("", "NRO", true, true)};
    return t;
}

// A data set with its counters, the series and the rows to edit.
void Prepare(const QString& dir) {
    TVEK3Database database;
    database.Connect(dir, dir + "/work");
    Connection& c = database.Connection();
    c.EnsureTable(EditedTable());
    c.EnsureTable(AppendedTable());
    {
        TDB3Numesarj series(&database, true);
        for (int i = 0; i < kSeries; ++i) {
            DO3Numesarj row;
            row.RecordId = kFirstSeries + i;
            row.SELITE = QStringLiteral("Sarja %1").arg(i);
            row.LUKUARVO = 1;
            row.MAXARVO = 999999999;
            row.HALYTYSRAJA = 999999999;
            series.AppendObject(&row);
        }
    }
    Cursor cursor(&c);
    cursor.SetTableName("BENCHROW");
    cursor.Open();
    TransactionScope t(c);
    for (int i = 1; i <= kRows; ++i) {
        cursor.Append();
        cursor.Fields(0).SetInteger(i);
        cursor.Fields(1).SetString(QStringLiteral("Rivi %1").arg(i));
        cursor.Fields(2).SetFloat(0);
        cursor.Post();
    }
    t.Commit();
}

// What one copy did, by its own clock.
struct CopyWork {
    std::int64_t operations = -1;
    double seconds = 0;
};

// One copy: the mix for kSeconds (startTogether: bench_forked_copies.h).
CopyWork RunCopy(const QString& dir, int copy, const std::function<void()>& startTogether) {
    TVEK3Database database;
    database.Connect(dir, dir + "/work");
    SetDefaultDatabaseProvider([&] { return &database; });
    // A copy refused a series row tries again soon instead of after a second.
    SetNumberSeriesWait([](int) { QThread::msleep(5); });
    Connection& c = database.Connection();
    Cursor edited(&c);
    edited.SetTableName("BENCHROW");
    edited.Open();
    Cursor appended(&c);
    appended.SetTableName("BENCHLOG");
    appended.Open();
    std::mt19937 random(static_cast<unsigned>(copy * 7919 + 1));
    const int series = kFirstSeries + copy % kSeries;
    std::int64_t done = 0;
    startTogether();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(kSeconds);
    for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
        try {
            switch (g_onlyOperation >= 0 ? g_onlyOperation : step % 4) {
            case 0:
                if (database.NewRecordId() > 0)
                    ++done;
                break;
            case 1: {
                std::int32_t value = 0;
                if (CDAO3Numesarj::TakeNextNumberInTransaction(series, value) == 0)
                    ++done;
                break;
            }
            case 2: {
                TransactionScope t(c);
                edited.FindKey({static_cast<int>(random() % kRows) + 1});
                edited.Edit();
                edited.Fields(2).SetFloat(edited.Fields(2).AsFloat() + 1);
                edited.Post();
                t.Commit();
                ++done;
                break;
            }
            case 3:
                appended.Append();
                appended.Fields(1).SetInteger(copy);
                appended.Fields(2).SetString(QStringLiteral("Kopio %1").arg(copy));
                appended.Post();
                ++done;
                break;
            }
        } catch (const StoreError&) {
            // A row that another copy edits right now: the user would try again.
            if (edited.State() != CursorState::Browse)
                edited.Cancel();
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    SetDefaultDatabaseProvider({});
    return CopyWork{done, took.count()};
}

std::map<std::string, double> g_opsPerSecond;

void Copies(benchmark::State& state, bool server) {
    const int copies = static_cast<int>(state.range(0));
    SetDefaultServer(server ? qEnvironmentVariable("ORVEL_TEST_PG") : QString());
    QTemporaryDir dir;
    Prepare(dir.path());
    double opsPerSecond = 0;
    for (auto _ : state) {
        const std::vector<std::optional<CopyWork>> done =
            RunForkedCopies<CopyWork>(copies, [&](int copy, const std::function<void()>& startTogether) {
                return RunCopy(dir.path(), copy, startTogether);
            });
        opsPerSecond = 0;
        for (const std::optional<CopyWork>& work : done) {
            if (!work || work->operations < 0 || work->seconds <= 0)
                state.SkipWithError("a copy failed");
            else
                opsPerSecond += static_cast<double>(work->operations) / work->seconds;
        }
    }
    state.counters["ops_per_s"] = opsPerSecond;
    g_opsPerSecond[std::string(server ? "PostgreSQL" : "SQLite") + "/" + std::to_string(copies)] = opsPerSecond;
    if (server) {
        // The server keeps a data set's schema after its directory is gone.
        TVEK3Database database;
        database.Connect(dir.path(), dir.path() + "/work");
        for (const char* table : {"BENCHROW", "BENCHLOG"})
            database.Connection().DropTable(table);
    }
}

void BM_Copies_SQLite(benchmark::State& state) {
    Copies(state, false);
}

void BM_Copies_PostgreSQL(benchmark::State& state) {
    if (qEnvironmentVariable("ORVEL_TEST_PG").trimmed().isEmpty()) {
        state.SkipWithError("ORVEL_TEST_PG is not set");
        for (auto _ : state) {
        }
        return;
    }
    Copies(state, true);
}

void CopyCounts(benchmark::internal::Benchmark* b) {
    for (const int copies : TinyBenchRun() ? std::vector<int>{1, 2} : std::vector<int>{1, 2, 4, 8})
        b->Arg(copies);
    b->Iterations(1)->Unit(benchmark::kSecond);
}

BENCHMARK(BM_Copies_SQLite)->Apply(CopyCounts);
BENCHMARK(BM_Copies_PostgreSQL)->Apply(CopyCounts);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    static const char* const kOperations[] = {"new record ids (a server draw or counter commit per block)",
                                              "series numbers", "locked edits", "appends"};
    std::printf("\nOperations per second of N copies against one copy, summed over the copies, each by its own\n"
                "clock (no plain side: the program against itself in one copy). Operations: %s\n",
                g_onlyOperation >= 0 && g_onlyOperation < 4 ? kOperations[g_onlyOperation]
                                                            : "the mix of record ids, series numbers, locked edits "
                                                              "and appends in turn");
    for (const char* engine : {"SQLite", "PostgreSQL"}) {
        const auto one = g_opsPerSecond.find(std::string(engine) + "/1");
        if (one == g_opsPerSecond.end() || one->second <= 0)
            continue;
        std::printf("  %-11s", engine);
        for (int copies : {1, 2, 4, 8}) {
            const auto found = g_opsPerSecond.find(std::string(engine) + "/" + std::to_string(copies));
            if (found != g_opsPerSecond.end())
                std::printf("  %d: %8.0f/s (%.2fx)", copies, found->second, found->second / one->second);
        }
        std::printf("\n");
    }
    return 0;
}
