// The table layer on a PostgreSQL server beside the same work done with raw
// libpq on the same server, tables and rows. Run with ORVEL_TEST_PG set (a
// libpq conninfo); without it the program says so and ends. After the usual
// table it prints each ratio (our time / raw time); the goal is 1.5 or less.
//
// Append: transactions of kRowsPerTransaction rows, committed. Raw: BEGIN,
// one prepared INSERT ... RETURNING the row identity per row, COMMIT.
//
// Edit: transactions of kRowsPerTransaction edits of rows found by key,
// committed. Both take the same locks: the record lock (an advisory lock with
// its holder row, on a second connection) before the row is read again under
// the server's row lock, the UPDATE of the changed field by row identity, and
// the release of the record locks, 64 at a time and the rest when the
// transaction has ended. A plain baseline finds each row by key and updates
// it, with no record lock: the cost of the locking protocol shows against it.
#include "platform/store/cursor.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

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
        schema = c.Query("SELECT current_schema()").rows[0][0].toString();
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

void BM_Edit_Raw(benchmark::State& state) {
    RawSession raw(Data().schema);
    RawSession locks(Data().schema);
    raw.Prepare("find", "SELECT orvel_rowid, id, code, name, amount, grp FROM benchrow WHERE id = $1 ORDER BY id "
                        "NULLS FIRST, orvel_rowid LIMIT 1");
    raw.Prepare("read", "SELECT orvel_rowid, id, code, name, amount, grp FROM benchrow WHERE orvel_rowid = $1 FOR "
                        "NO KEY UPDATE NOWAIT");
    // As ours, the lock session's holder rows do not wait for the disk.
    locks.Exec("SET synchronous_commit = off");
    raw.Prepare("update", "UPDATE benchrow SET amount = $1 WHERE orvel_rowid = $2");
    locks.Prepare("lock", "WITH l AS (SELECT pg_try_advisory_lock($1::bigint) AS ok), "
                          "w AS (INSERT INTO orvel_shared.record_lock_holders (lock_key, table_name, user_name, pid, "
                          "backend_pid) SELECT $1::bigint, $2::text, $3::text, $4::bigint, pg_backend_pid() FROM l "
                          "WHERE l.ok ON CONFLICT (lock_key) DO UPDATE SET table_name = EXCLUDED.table_name, "
                          "user_name = EXCLUDED.user_name, pid = EXCLUDED.pid, backend_pid = EXCLUDED.backend_pid) "
                          "SELECT l.ok FROM l");
    // Locks released in the transaction are kept to its end, 64 at the most;
    // then they go, their holder rows moving under the keys' complements.
    locks.Prepare("keep", "WITH moved AS (DELETE FROM orvel_shared.record_lock_holders WHERE lock_key = "
                          "ANY($1::bigint[]) AND backend_pid = pg_backend_pid() RETURNING lock_key, table_name, "
                          "user_name, pid, backend_pid), kept AS (INSERT INTO orvel_shared.record_lock_holders "
                          "(lock_key, table_name, user_name, pid, backend_pid) SELECT ~lock_key, table_name, "
                          "user_name, pid, backend_pid FROM moved ON CONFLICT (lock_key) DO UPDATE SET table_name = "
                          "EXCLUDED.table_name, user_name = EXCLUDED.user_name, pid = EXCLUDED.pid, backend_pid = "
                          "EXCLUDED.backend_pid) SELECT pg_advisory_unlock(k) FROM unnest($1::bigint[]) AS k");
    locks.Prepare("end", "WITH d AS (DELETE FROM orvel_shared.record_lock_holders WHERE lock_key = "
                         "ANY($1::bigint[]) AND backend_pid = pg_backend_pid()) "
                         "SELECT pg_advisory_unlock(k) FROM unnest($2::bigint[]) AS k");
    const QByteArray pid = QByteArray::number(static_cast<qlonglong>(::getpid()));
    const auto array = [](const std::vector<QByteArray>& keys) {
        QByteArray text = "{";
        for (size_t i = 0; i < keys.size(); ++i)
            text += (i > 0 ? "," : "") + keys[i];
        return text + "}";
    };
    std::mt19937 random(11);
    for (auto _ : state) {
        raw.Exec("BEGIN");
        std::vector<QByteArray> held;
        std::vector<QByteArray> moved;
        for (int i = 0; i < kRowsPerTransaction; ++i) {
            const QByteArray id = QByteArray::number(static_cast<int>(random() % kRows) + 1);
            PGresult* found = raw.Run("find", {id.constData()});
            const QByteArray rowId = PQgetvalue(found, 0, 0);
            PQclear(found);
            // A stand-in for the hash of schema, table and row, as cheap as ours.
            const QByteArray key = QByteArray::number(rowId.toLongLong() * 7919 + 13);
            PQclear(locks.Run("lock", {key.constData(), "BENCHROW", "bench", pid.constData()}));
            PGresult* read = raw.Run("read", {rowId.constData()});
            const double amount = QByteArray(PQgetvalue(read, 0, 4)).toDouble();
            benchmark::DoNotOptimize(std::string(PQgetvalue(read, 0, 3)));
            PQclear(read);
            const QByteArray value = QByteArray::number(amount + 1.0, 'g', 17);
            PQclear(raw.Run("update", {value.constData(), rowId.constData()}));
            held.push_back(key);
            if (held.size() == 64) {
                PQclear(locks.Run("keep", {array(held).constData()}));
                for (const QByteArray& k : held)
                    moved.push_back(QByteArray::number(~k.toLongLong()));
                held.clear();
            }
        }
        raw.Exec("COMMIT");
        std::vector<QByteArray> holders = moved;
        holders.insert(holders.end(), held.begin(), held.end());
        PQclear(locks.Run("end", {array(holders).constData(), array(held).constData()}));
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

// The plain baseline: find the row by key, then update it, no record lock.
void BM_Edit_Plain(benchmark::State& state) {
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
BENCHMARK(BM_Edit_Plain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Collects the times, from the medians when the run has repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    times[name] = run.GetAdjustedRealTime();
                    fromMedian[name] = true;
                }
            } else if (!fromMedian[name]) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, bool> fromMedian;
};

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
    std::printf("\nOur layer / raw libpq on PostgreSQL (goal: 1.5 or less)\n");
    for (const char* name : {"Append", "Edit"}) {
        const std::string base = std::string("BM_") + name;
        const auto ours = reporter.times.find(base + "_Ours");
        const auto raw = reporter.times.find(base + "_Raw");
        if (ours == reporter.times.end() || raw == reporter.times.end() || raw->second <= 0)
            continue;
        std::printf("  %-8s %.2f\n", name, ours->second / raw->second);
    }
    const auto ours = reporter.times.find("BM_Edit_Ours");
    const auto plain = reporter.times.find("BM_Edit_Plain");
    if (ours != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("\nLocked edit / plain libpq find-and-update (goal: 2.5 or less)\n  Edit     %.2f\n",
                    ours->second / plain->second);
    return 0;
}
