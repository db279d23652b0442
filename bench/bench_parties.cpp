// Saving and reading whole customers beside plain prepared SQLite writes of
// the same rows. Each benchmark runs once over kCustomers customers and
// reports the time per customer ("per_customer", seconds). The plain side
// writes, with statements prepared once, exactly the rows that the saves of
// the first benchmark wrote (captured from its file: the addresses, SIDOSDET,
// ASIAKAS, the layout row), one transaction per customer; the whole save adds
// the id reservations, the key checks, the layout replacement and the
// reading back of what it needs. The sides run interleaved, repeated
// (bench_interleave.h); at the end the ratio of the medians is printed (goal:
// 1.5 or less). With ORVEL_TEST_PG set (a libpq conninfo) the saves and
// reads run on that PostgreSQL server and the plain SQLite side is skipped.
#include "bench/bench_interleave.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/settings_values.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_business.h"
#include "data/registers/register_tables_layout.h"
#include "data/session.h"
#include "platform/store/connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvel;

const int kCustomers = BenchSize(10000, 20);

// A fresh data set as the session's database.
struct DataSet {
    DataSet() {
        FreeSession();
        Settings().SalesDirectory = dir.filePath("myynti");
        Settings().WorkDirectory = dir.filePath("raportti");
        QDir().mkpath(Settings().SalesDirectory);
        // A program start makes a new data set only on its first start; here
        // the benchmark makes it.
        {
            TVEK3Database create;
            create.Connect(Settings().SalesDirectory, Settings().SalesDirectory + "/work");
        }
        database = GetSession()->GetDatabase();
        // The invoice layout every customer chooses.
        TDB3Lomake layouts(nullptr, true);
        DO3Lomake layout(2);
        layout.RecordId = 1;
        layout.LOMAKENO = 1;
        layouts.AppendObject(&layout);
    }
    ~DataSet() { FreeSession(); }
    QTemporaryDir dir;
    TVEK3Database* database = nullptr;
};

void Fill(DO3Asiakas& c, int i) {
    c.AAKKOSID = QStringLiteral("ASIAKAS %1").arg(i, 6, 10, QLatin1Char('0'));
    c.ASIAKASNO = i + 1;
    c.SetNamesAndAddress(QStringLiteral("Asiakas %1 Oy").arg(i), "Osasto", "", "Katu 1", "00100 HELSINKI", "Suomi",
                         "FI");
    DO3Sidososoite::EnsureRef(c.PostalAddress)->SetAddress("PL 1", "00101 HELSINKI", "", "");
    DO3Sidososoite::EnsureRef(c.DeliveryAddress)->SetAddress("Varasto 2", "01510 VANTAA", "", "");
    DO3Lomake::EnsureRef(c.Layouts[1], 2)->RecordId = 1;
}

void BM_SaveCustomers(benchmark::State& state) {
    for (auto _ : state) {
        // Making the data set is not part of the saves, as it is not part
        // of the plain writes.
        state.PauseTiming();
        DataSet data;
        state.ResumeTiming();
        CBUS3Asiakas business;
        for (int i = 0; i < kCustomers; ++i) {
            DO3Asiakas* c = business.Customer();
            c->Clear();
            Fill(*c, i);
            if (business.Save(1) != 0) {
                state.SkipWithError("save failed");
                return;
            }
        }
    }
    state.counters["per_customer"] =
        benchmark::Counter(kCustomers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

bool OnServer() {
    return !qEnvironmentVariable("ORVEL_TEST_PG").trimmed().isEmpty();
}

QByteArray FileOf(const DataSet&) {
    return QFile::encodeName(Settings().SalesDirectory + "/Orvel.db");
}

// The rows that kCustomers saves add to each table, as the engine holds them.
struct CapturedRows {
    struct Table {
        std::string insert;
        int perCustomer = 0;
        std::vector<std::vector<sqlite3_value*>> rows;
    };
    std::vector<Table> tables;
    // The statements that make the tables and indexes the saves made: a new
    // data set has the others only.
    std::vector<std::string> schema;
    CapturedRows() = default;
    CapturedRows(const CapturedRows&) = delete;
    CapturedRows& operator=(const CapturedRows&) = delete;
    ~CapturedRows() {
        for (Table& table : tables) {
            for (auto& row : table.rows) {
                for (sqlite3_value* value : row)
                    sqlite3_value_free(value);
            }
        }
    }
};

std::map<std::string, sqlite3_int64> LastRowIds(sqlite3* db) {
    std::map<std::string, sqlite3_int64> last;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        sqlite3_stmt* max = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT COALESCE(MAX(rowid), 0) FROM \"" + name + "\"").c_str(), -1, &max,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(max) == SQLITE_ROW)
            last[name] = sqlite3_column_int64(max, 0);
        sqlite3_finalize(max);
    }
    sqlite3_finalize(tables);
    return last;
}

// Saves kCustomers customers in a data set of its own and keeps what they wrote.
void CaptureSaves(CapturedRows& captured) {
    DataSet data;
    sqlite3* db = nullptr;
    sqlite3_open_v2(FileOf(data).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::map<std::string, sqlite3_int64> before = LastRowIds(db);
    {
        CBUS3Asiakas business;
        for (int i = 0; i < kCustomers; ++i) {
            business.Customer()->Clear();
            Fill(*business.Customer(), i);
            business.Save(1);
        }
    }
    for (const auto& [name, ignored] : LastRowIds(db)) {
        const auto known = before.find(name);
        const sqlite3_int64 last = known == before.end() ? 0 : known->second;
        if (known == before.end()) {
            sqlite3_stmt* made = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL "
                               "ORDER BY type = 'index'",
                               -1, &made, nullptr);
            sqlite3_bind_text(made, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(made) == SQLITE_ROW)
                captured.schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(made, 0)));
            sqlite3_finalize(made);
        }
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + name + "\" WHERE rowid > ? ORDER BY rowid").c_str(), -1, &select,
                           nullptr);
        sqlite3_bind_int64(select, 1, last);
        CapturedRows::Table table;
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::vector<sqlite3_value*> row;
            for (int c = 0; c < sqlite3_column_count(select); ++c)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
            table.rows.push_back(std::move(row));
        }
        if (!table.rows.empty() && static_cast<int>(table.rows.size()) % kCustomers == 0) {
            std::string columns;
            std::string marks;
            for (int c = 0; c < sqlite3_column_count(select); ++c) {
                columns += std::string(c == 0 ? "" : ", ") + "\"" + sqlite3_column_name(select, c) + "\"";
                marks += c == 0 ? "?" : ", ?";
            }
            table.insert = "INSERT INTO \"" + name + "\" (" + columns + ") VALUES (" + marks + ")";
            table.perCustomer = static_cast<int>(table.rows.size()) / kCustomers;
            captured.tables.push_back(std::move(table));
        } else {
            for (auto& row : table.rows) {
                for (sqlite3_value* value : row)
                    sqlite3_value_free(value);
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close_v2(db);
}

void BM_PlainSqliteWritesOfTheSameRows(benchmark::State& state) {
    if (OnServer()) {
        state.SkipWithError("plain SQLite only");
        for (auto _ : state) {
        }
        return;
    }
    // Captured once for every repetition.
    static CapturedRows captured;
    if (captured.tables.empty())
        CaptureSaves(captured);
    if (captured.tables.empty()) {
        state.SkipWithError("the saves wrote no rows to copy");
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        DataSet data;
        sqlite3* db = nullptr;
        sqlite3_open_v2(FileOf(data).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const std::string& statement : captured.schema)
            sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        std::vector<sqlite3_stmt*> inserts;
        for (const CapturedRows::Table& table : captured.tables) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v3(db, table.insert.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
            inserts.push_back(insert);
        }
        bool failed = false;
        for (int i = 0; i < kCustomers && !failed; ++i) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (size_t t = 0; t < captured.tables.size(); ++t) {
                const CapturedRows::Table& table = captured.tables[t];
                for (int k = 0; k < table.perCustomer; ++k) {
                    const auto& row = table.rows[static_cast<size_t>(i * table.perCustomer + k)];
                    for (size_t c = 0; c < row.size(); ++c)
                        sqlite3_bind_value(inserts[t], static_cast<int>(c) + 1, row[c]);
                    failed |= sqlite3_step(inserts[t]) != SQLITE_DONE;
                    sqlite3_reset(inserts[t]);
                }
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        for (sqlite3_stmt* insert : inserts)
            sqlite3_finalize(insert);
        if (failed)
            std::fprintf(stderr, "plain write: %s\n", sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        if (failed) {
            state.SkipWithError("write failed");
            return;
        }
    }
    state.counters["per_customer"] =
        benchmark::Counter(kCustomers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadCustomers(benchmark::State& state) {
    DataSet data;
    {
        CBUS3Asiakas business;
        for (int i = 0; i < kCustomers; ++i) {
            business.Customer()->Clear();
            Fill(*business.Customer(), i);
            business.Save(1);
        }
    }
    for (auto _ : state) {
        CBUS3Asiakas business;
        TVEK3Table* table = business.GetDao()->GetTable();
        int read = 0;
        for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next()) {
            if (business.Read() == 0) {
                ++read;
            }
            table->VEKTable.Cancel();
        }
        if (read != kCustomers) {
            state.SkipWithError("read failed");
            return;
        }
    }
    state.counters["per_customer"] =
        benchmark::Counter(kCustomers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_SaveCustomers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqliteWritesOfTheSameRows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCustomers)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double saves = reporter.TimeOf("BM_SaveCustomers/iterations:1");
    const double plain = reporter.TimeOf("BM_PlainSqliteWritesOfTheSameRows/iterations:1");
    if (saves > 0 && plain > 0)
        std::printf("\nCustomer saves / plain prepared writes (goal: 1.5 or less): %.2f\n", saves / plain);
    benchmark::Shutdown();
    return 0;
}
