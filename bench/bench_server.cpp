// The table layer on a PostgreSQL server beside the same work done with raw
// libpq on the same server, tables and rows. Run with ORVEL_TEST_PG set (a
// libpq conninfo); without it the program says so and ends. After the usual
// table it prints each ratio (our time / raw time) beside its goal.
//
// Append: transactions of kRowsPerTransaction rows, committed. Raw: BEGIN,
// one prepared INSERT ... RETURNING the row identity per row, COMMIT.
//
// Edit: transactions of kRowsPerTransaction edits of rows found by key,
// committed. Ours takes the record lock of each row and reads it again under
// it, writes the changed field and releases the lock (kept to the
// transaction's end). Raw: the plain edit of libpq, find the row by key and
// update it by row identity, without any record lock: the figure is the cost
// of the whole locking protocol (goal: 2.5 or less). Run with
// --benchmark_repetitions=5 for medians.
#include "bench/bench_ratio_reporter.h"
#include "platform/store/cursor.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace orvel::store;

constexpr int kRows = 20000;
constexpr int kRowsPerTransaction = 100;

TableDef BenchTable() {
    TableDef t;
    t.name = "BENCHROW";
    t.columns = {IntegerColumn("ID", true), TextColumn("CODE", 20), TextColumn("NAME", 40), FloatColumn("AMOUNT"),
                 IntegerColumn("GRP")};
    t.indexes = {MakeIndex("", "ID", true, true), MakeIndex("IDX_GRP", "GRP")};
    return t;
}

QString Code(int i) {
    return QStringLiteral("K%1").arg(i, 8, 10, QLatin1Char('0'));
}
QString Name(int i) {
    return QStringLiteral("Asiakas numero %1").arg(i);
}

QString Server() {
    return qEnvironmentVariable("ORVEL_TEST_PG").trimmed();
}

// A raw libpq session on the schema of our data set.
struct RawSession {
    explicit RawSession(const QString& schema) {
        conn = PQconnectdb(Server().toUtf8().constData());
        const QByteArray path = "SET search_path TO " + schema.toUtf8();
        Exec(path.constData());
        Exec("SET lock_timeout = '10000ms'");
    }
    ~RawSession() { PQfinish(conn); }
    void Exec(const char* sql) { PQclear(PQexec(conn, sql)); }
    void Prepare(const char* name, const char* sql) { PQclear(PQprepare(conn, name, sql, 0, nullptr)); }
    PGresult* Run(const char* name, std::initializer_list<const char*> values) {
        std::vector<const char*> v(values);
        PGresult* r = PQexecPrepared(conn, name, static_cast<int>(v.size()), v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "raw: %s", PQerrorMessage(conn));
            std::abort();
        }
        return r;
    }
    PGconn* conn = nullptr;
};

struct Fixture {
    Fixture() {
        c.Open(dir.path(), "Orvel", dir.path() + "/work");
        c.EnsureTable(BenchTable());
        Cursor cursor(&c);
        cursor.SetTableName("BENCHROW");
        cursor.Open();
        TransactionScope t(c);
        for (int i = 1; i <= kRows; ++i) {
            cursor.Append();
            cursor.Fields(0).SetInteger(i);
            cursor.Fields(1).SetString(Code(i));
            cursor.Fields(2).SetString(Name(i));
            cursor.Fields(3).SetFloat(i * 0.5);
            cursor.Fields(4).SetInteger(i % 100);
            cursor.Post();
        }
        t.Commit();
        c.Execute("ANALYZE BENCHROW");
        schema = c.Query("SELECT current_schema()").rows[0][0].ToString();
    }
    ~Fixture() {
        try {
            c.DropTable("BENCHROW");
        } catch (...) {
        }
    }
    QTemporaryDir dir;
    Connection c;
    QString schema;
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void BM_Append_Ours(benchmark::State& state) {
    Connection& c = Data().c;
    Cursor cursor(&c);
    cursor.SetTableName("BENCHROW");
    cursor.Open();
    static int next = 1000000; // the benchmark runs this function more than once
    for (auto _ : state) {
        c.BeginTransaction();
        for (int i = 0; i < kRowsPerTransaction; ++i, ++next) {
            cursor.Append();
            cursor.Fields(0).SetInteger(next);
            cursor.Fields(1).SetString(Code(next));
            cursor.Fields(2).SetString(Name(next));
            cursor.Fields(3).SetFloat(next * 0.5);
            cursor.Fields(4).SetInteger(next % 100);
            cursor.Post();
        }
        c.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

void BM_Append_Raw(benchmark::State& state) {
    RawSession raw(Data().schema);
    raw.Prepare("ins", "INSERT INTO benchrow (id, code, name, amount, grp) VALUES ($1, $2, $3, $4, $5) "
                       "RETURNING orvel_rowid");
    static int next = 5000000;
    for (auto _ : state) {
        raw.Exec("BEGIN");
        for (int i = 0; i < kRowsPerTransaction; ++i, ++next) {
            const QByteArray id = QByteArray::number(next);
            const QByteArray code = Code(next).toUtf8();
            const QByteArray name = Name(next).toUtf8();
            const QByteArray amount = QByteArray::number(next * 0.5, 'g', 17);
            const QByteArray group = QByteArray::number(next % 100);
            PGresult* r = raw.Run(
                "ins", {id.constData(), code.constData(), name.constData(), amount.constData(), group.constData()});
            benchmark::DoNotOptimize(PQgetvalue(r, 0, 0));
            PQclear(r);
        }
        raw.Exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

void BM_Edit_Ours(benchmark::State& state) {
    Connection& c = Data().c;
    Cursor cursor(&c);
    cursor.SetTableName("BENCHROW");
    cursor.Open();
    std::mt19937 random(11);
    for (auto _ : state) {
        c.BeginTransaction();
        for (int i = 0; i < kRowsPerTransaction; ++i) {
            const int id = static_cast<int>(random() % kRows) + 1;
            cursor.FindKey({id});
            cursor.Edit();
            cursor.Fields(3).SetFloat(cursor.Fields(3).AsFloat() + 1.0);
            cursor.Post();
        }
        c.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

// The plain edit: find the row by key, then update it, no record lock.
void BM_Edit_Raw(benchmark::State& state) {
    RawSession raw(Data().schema);
    raw.Prepare("find", "SELECT orvel_rowid, id, code, name, amount, grp FROM benchrow WHERE id = $1");
    raw.Prepare("update", "UPDATE benchrow SET amount = $1 WHERE orvel_rowid = $2");
    std::mt19937 random(11);
    for (auto _ : state) {
        raw.Exec("BEGIN");
        for (int i = 0; i < kRowsPerTransaction; ++i) {
            const QByteArray id = QByteArray::number(static_cast<int>(random() % kRows) + 1);
            PGresult* found = raw.Run("find", {id.constData()});
            const QByteArray rowId = PQgetvalue(found, 0, 0);
            const double amount = QByteArray(PQgetvalue(found, 0, 4)).toDouble();
            PQclear(found);
            const QByteArray value = QByteArray::number(amount + 1.0, 'g', 17);
            PQclear(raw.Run("update", {value.constData(), rowId.constData()}));
        }
        raw.Exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

BENCHMARK(BM_Append_Ours)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Append_Raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Edit_Ours)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Edit_Raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (Server().isEmpty()) {
        std::printf("Set ORVEL_TEST_PG to a PostgreSQL server (a libpq conninfo) to run this benchmark.\n");
        return 0;
    }
    SetDefaultServer(Server());
    Data();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each side's median when the run was repeated, else its one figure.
    const auto figure = [&](const std::string& name) {
        for (const std::string& key :
             {name + "/min_time:2.000_median", name + "/min_time:2.000", name + "_median", name}) {
            const auto found = reporter.times.find(key);
            if (found != reporter.times.end())
                return found->second;
        }
        return 0.0;
    };
    std::printf("\nOur layer / raw libpq on PostgreSQL (goal: Append 1.5, Edit 2.5 or less)\n");
    for (const char* name : {"Append", "Edit"}) {
        const double ours = figure(std::string("BM_") + name + "_Ours");
        const double raw = figure(std::string("BM_") + name + "_Raw");
        if (ours > 0 && raw > 0)
            std::printf("  %-8s %.2f\n", name, ours / raw);
    }
    return 0;
}
