// The table layer beside the same work done with raw SQLite statements. Run
// the program; after the usual table it prints each ratio (our time / raw
// time). The goal is 1.5 or less on each line. With ORVEL_TEST_PG set (a libpq
// conninfo) our layer runs on that PostgreSQL server instead, still measured
// against raw SQLite.
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "platform/store/cursor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace orvel::store;

const int kRows = BenchSize(100000, 500);
const int kGroups = BenchSize(1000, 5); // 100 rows per group

TableDef BenchTable() {
    TableDef t;
    t.name = "BENCHROW";
    t.columns = {IntegerColumn("ID", true), TextColumn("CODE", 20), TextColumn("NAME", 40), FloatColumn("AMOUNT"),
                 IntegerColumn("GRP")};
    t.indexes = {MakeIndex("", "ID", true, true), MakeIndex("IDX_GRP", "GRP")};
    return t;
}

// Raw SQLite with the settings the store uses.
struct RawDb {
    explicit RawDb(const QString& file) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        Exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;");
        Exec(
            "CREATE TABLE IF NOT EXISTS BENCHROW (ID INTEGER NOT NULL, CODE TEXT, NAME TEXT, AMOUNT REAL, GRP INTEGER);"
            "CREATE UNIQUE INDEX IF NOT EXISTS BENCHROW_PRIMARY ON BENCHROW (ID);"
            "CREATE INDEX IF NOT EXISTS BENCHROW_IDX_GRP ON BENCHROW (GRP);");
    }
    ~RawDb() { sqlite3_close_v2(db); }
    void Exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        return s;
    }
    sqlite3* db = nullptr;
};

QString Code(int i) {
    return QStringLiteral("K%1").arg(i, 8, 10, QLatin1Char('0'));
}
QString Name(int i) {
    return QStringLiteral("Asiakas numero %1").arg(i);
}

void AppendOurs(Connection& c, int rows) {
    Cursor cursor(&c);
    cursor.SetTableName("BENCHROW");
    cursor.Open();
    TransactionScope t(c);
    for (int i = 1; i <= rows; ++i) {
        cursor.Append();
        cursor.Fields(0).SetInteger(i);
        cursor.Fields(1).SetString(Code(i));
        cursor.Fields(2).SetString(Name(i));
        cursor.Fields(3).SetFloat(i * 0.5);
        cursor.Fields(4).SetInteger(i % kGroups);
        cursor.Post();
    }
    t.Commit();
}

void AppendRaw(RawDb& raw, int rows) {
    raw.Exec("BEGIN IMMEDIATE");
    sqlite3_stmt* s =
        raw.Prepare("INSERT INTO BENCHROW (ID, CODE, NAME, AMOUNT, GRP) VALUES (?, ?, ?, ?, ?) RETURNING rowid");
    for (int i = 1; i <= rows; ++i) {
        const QByteArray code = Code(i).toUtf8();
        const QByteArray name = Name(i).toUtf8();
        sqlite3_bind_int64(s, 1, i);
        sqlite3_bind_text(s, 2, code.constData(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 4, i * 0.5);
        sqlite3_bind_int64(s, 5, i % kGroups);
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    raw.Exec("COMMIT");
}

// One filled data set shared by the reading benchmarks.
struct Filled {
    Filled() {
        c.Open(dir.path(), "Orvel", dir.path() + "/work");
        c.EnsureTable(BenchTable());
        AppendOurs(c, kRows);
        raw = std::make_unique<RawDb>(dir.filePath("Raw.db"));
        AppendRaw(*raw, kRows);
    }
    QTemporaryDir dir;
    Connection c;
    std::unique_ptr<RawDb> raw;
};

Filled& Data() {
    static Filled filled;
    return filled;
}

void BM_Append_Ours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Connection c;
        c.Open(dir.path(), "Orvel", dir.path() + "/work");
        c.EnsureTable(BenchTable());
        state.ResumeTiming();
        AppendOurs(c, kRows);
        state.PauseTiming();
        c.DropTable("BENCHROW"); // a server keeps its schemas after the directory is gone
        c.Close();
        state.ResumeTiming();
    }
}

void BM_Append_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto raw = std::make_unique<RawDb>(dir.filePath("Raw.db"));
        state.ResumeTiming();
        AppendRaw(*raw, kRows);
        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }
}

void BM_Seek_Ours(benchmark::State& state) {
    Cursor cursor(&Data().c);
    cursor.SetTableName("BENCHROW");
    cursor.Open();
    std::mt19937 random(7);
    for (auto _ : state) {
        const int id = static_cast<int>(random() % kRows) + 1;
        if (!cursor.FindKey({id}))
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(cursor.Fields(2).AsValue());
        benchmark::DoNotOptimize(cursor.Fields(3).AsFloat());
    }
}

void BM_Seek_Raw(benchmark::State& state) {
    RawDb& raw = *Data().raw;
    sqlite3_stmt* s =
        raw.Prepare("SELECT rowid, ID, CODE, NAME, AMOUNT, GRP FROM BENCHROW WHERE ID = ? ORDER BY ID LIMIT 1");
    std::mt19937 random(7);
    for (auto _ : state) {
        sqlite3_bind_int64(s, 1, static_cast<int>(random() % kRows) + 1);
        if (sqlite3_step(s) != SQLITE_ROW)
            state.SkipWithError("not found");
        std::string code(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        std::string name(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(sqlite3_column_double(s, 4));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void BM_RangeScan_Ours(benchmark::State& state) {
    Cursor cursor(&Data().c);
    cursor.SetTableName("BENCHROW");
    cursor.SetIndexName("IDX_GRP");
    cursor.Open();
    int group = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        group = (group + 37) % kGroups;
        cursor.SetRange({group}, {group});
        double sum = 0;
        for (; !cursor.Eof(); cursor.Next()) {
            sum += cursor.Fields(3).AsFloat();
            benchmark::DoNotOptimize(cursor.Fields(2).AsValue());
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
}

void BM_RangeScan_Raw(benchmark::State& state) {
    RawDb& raw = *Data().raw;
    sqlite3_stmt* s =
        raw.Prepare("SELECT rowid, ID, CODE, NAME, AMOUNT, GRP FROM BENCHROW WHERE GRP = ? ORDER BY GRP, rowid");
    int group = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        group = (group + 37) % kGroups;
        sqlite3_bind_int64(s, 1, group);
        double sum = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            sum += sqlite3_column_double(s, 4);
            std::string code(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            std::string name(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
            benchmark::DoNotOptimize(name);
            ++rows;
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
}

// Editing one row. Ours: seek the row by its key (FindKey), Edit (lock the
// row's byte in the lock file, write the holder record, read the row again
// under the lock: another copy may have changed it since the seek), change
// one field, Post (UPDATE of the changed field by row id, release the lock).
// Raw: the same database work a program needs to edit a row it shows: read
// the row by its key, UPDATE the field by row id; it takes no record lock,
// so it needs no second read.
//
// Both run in transactions of kEditsPerTransaction edits, rolled back and
// begun again outside the timing, so that the disk flush of each commit does
// not hide the layer's cost. Inside a transaction our layer keeps each posted
// row locked until the transaction ends; the size of a transaction therefore
// bounds how many locks are held, as a save of a large document would.
// BM_UpdateLargeTransaction shows one transaction of many edits.
constexpr int kEditsPerTransaction = 100;
const int kLargeTransaction = BenchSize(10000, 100);

void EditOurs(Cursor& cursor, std::mt19937& random) {
    const int id = static_cast<int>(random() % kRows) + 1;
    cursor.FindKey({id});
    cursor.Edit();
    cursor.Fields(3).SetFloat(cursor.Fields(3).AsFloat() + 1.0);
    cursor.Post();
}

struct RawEdit {
    explicit RawEdit(RawDb& raw)
        : find(raw.Prepare("SELECT rowid, ID, CODE, NAME, AMOUNT, GRP FROM BENCHROW WHERE ID = ? LIMIT 1")),
          update(raw.Prepare("UPDATE BENCHROW SET AMOUNT = ? WHERE rowid = ?")) {}
    ~RawEdit() {
        sqlite3_finalize(find);
        sqlite3_finalize(update);
    }
    void operator()(std::mt19937& random) {
        sqlite3_bind_int64(find, 1, static_cast<int>(random() % kRows) + 1);
        sqlite3_step(find);
        const sqlite3_int64 rowId = sqlite3_column_int64(find, 0);
        const double amount = sqlite3_column_double(find, 4);
        std::string name(reinterpret_cast<const char*>(sqlite3_column_text(find, 3)));
        benchmark::DoNotOptimize(name);
        sqlite3_reset(find);
        sqlite3_bind_double(update, 1, amount + 1.0);
        sqlite3_bind_int64(update, 2, rowId);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
    sqlite3_stmt* find;
    sqlite3_stmt* update;
};

void BM_UpdateWithLock_Ours(benchmark::State& state) {
    Connection& c = Data().c;
    Cursor cursor(&c);
    cursor.SetTableName("BENCHROW");
    cursor.Open();
    std::mt19937 random(11);
    c.BeginTransaction();
    int inTransaction = 0;
    for (auto _ : state) {
        if (inTransaction == kEditsPerTransaction) {
            state.PauseTiming();
            c.Rollback();
            c.BeginTransaction();
            inTransaction = 0;
            state.ResumeTiming();
        }
        EditOurs(cursor, random);
        ++inTransaction;
    }
    c.Rollback();
}

void BM_UpdateWithLock_Raw(benchmark::State& state) {
    RawDb& raw = *Data().raw;
    RawEdit edit(raw);
    std::mt19937 random(11);
    raw.Exec("BEGIN IMMEDIATE");
    int inTransaction = 0;
    for (auto _ : state) {
        if (inTransaction == kEditsPerTransaction) {
            state.PauseTiming();
            raw.Exec("ROLLBACK");
            raw.Exec("BEGIN IMMEDIATE");
            inTransaction = 0;
            state.ResumeTiming();
        }
        edit(random);
        ++inTransaction;
    }
    raw.Exec("ROLLBACK");
}

// One transaction of kLargeTransaction edits per iteration: our layer holds
// up to that many row locks at the end.
void BM_UpdateLargeTransaction_Ours(benchmark::State& state) {
    Connection& c = Data().c;
    Cursor cursor(&c);
    cursor.SetTableName("BENCHROW");
    cursor.Open();
    std::mt19937 random(13);
    for (auto _ : state) {
        state.PauseTiming();
        c.BeginTransaction();
        state.ResumeTiming();
        for (int i = 0; i < kLargeTransaction; ++i)
            EditOurs(cursor, random);
        state.PauseTiming();
        c.Rollback();
        state.ResumeTiming();
    }
}

void BM_UpdateLargeTransaction_Raw(benchmark::State& state) {
    RawDb& raw = *Data().raw;
    RawEdit edit(raw);
    std::mt19937 random(13);
    for (auto _ : state) {
        state.PauseTiming();
        raw.Exec("BEGIN IMMEDIATE");
        state.ResumeTiming();
        for (int i = 0; i < kLargeTransaction; ++i)
            edit(random);
        state.PauseTiming();
        raw.Exec("ROLLBACK");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Append_Ours)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append_Raw)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seek_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Seek_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeScan_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeScan_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateWithLock_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateWithLock_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateLargeTransaction_Ours)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateLargeTransaction_Raw)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const QString server = qEnvironmentVariable("ORVEL_TEST_PG").trimmed();
    SetDefaultServer(server);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nOur layer%s / raw SQLite (goal: 1.5 or less)\n", server.isEmpty() ? "" : " on PostgreSQL");
    for (const char* name : {"Append", "Seek", "RangeScan", "UpdateWithLock", "UpdateLargeTransaction"}) {
        const std::string base = std::string("BM_") + name;
        const double ratio = reporter.FunctionRatio(base + "_Ours", base + "_Raw");
        if (ratio > 0)
            std::printf("  %-24s %.2f\n", name, ratio);
    }
    return 0;
}
