// Marking the customers of a ranking active and every other not active
// ("Päivitä aktiivinen" of the best customers) over 100,000 customers, half
// of them listed and a tenth invoiced through another, beside plain SQL that
// finds the same customers from the same list of numbers and writes their
// flags in one transaction: the numbers into a temporary table by
// multi-row inserts of 500, then one UPDATE of every customer that looks up
// the listed ones and those invoiced through them. The
// sides run in turn, five rounds of three runs each; after the usual table
// it prints the ratio of the medians (update / plain UPDATE). With
// ORVEL_TEST_PG set everything runs on that server.
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/database.h"
#include "data/parties/customer_activity.h"
#include "data/parties/party_tables.h"
#include "platform/store/driver.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvel;

const int kCustomers = BenchSize(100000, 2000);

// Customer i has number 100000 + i; the even ones are listed; every tenth
// odd one is invoiced through the even one before it.
struct CustomerData {
    CustomerData() {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.path() + QStringLiteral("/work"));
        store::Connection& c = database.Connection();
        c.EnsureTable(AsiakasDeclaration().Definition());
        c.EnsureTable(SidosdetDeclaration().Definition());
        c.BeginTransaction();
        for (int i = 1; i <= kCustomers; ++i) {
            c.Execute(QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, TILA, AKTIIVI) "
                                     "VALUES (?, ?, ?, 0, 0)"),
                      {i, QStringLiteral("A%1").arg(i), 100000 + i});
            c.Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, LASKUSIDOSID) VALUES (?, ?)"),
                      {i, i % 20 == 11 ? i - 1 : 0});
            if (i % 2 == 0)
                listed.push_back(100000 + i);
        }
        c.Commit();
    }

    // The same flags from the same list: the listed customers found by
    // number, and those invoiced through them.
    void PlainUpdate() {
        store::Connection& c = database.Connection();
        c.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS bench_listed (n INTEGER PRIMARY KEY)"));
        c.BeginTransaction();
        c.Execute(QStringLiteral("DELETE FROM bench_listed"));
        constexpr std::size_t kChunk = 500;
        for (std::size_t at = 0; at < listed.size(); at += kChunk) {
            const std::size_t count = std::min(kChunk, listed.size() - at);
            QStringList marks;
            store::Params params;
            for (std::size_t i = 0; i < count; ++i) {
                marks << QStringLiteral("(?)");
                params << store::Value(listed[at + i]);
            }
            c.Execute(QStringLiteral("INSERT INTO bench_listed (n) VALUES %1").arg(marks.join(QLatin1Char(','))),
                      params);
        }
        c.Execute(QStringLiteral(
            "UPDATE ASIAKAS SET AKTIIVI = CASE WHEN ASIAKASNO IN (SELECT n FROM bench_listed) OR SIDOSID IN "
            "(SELECT d.SIDOSID FROM SIDOSDET d JOIN ASIAKAS h ON h.SIDOSID = d.LASKUSIDOSID "
            "WHERE h.ASIAKASNO IN (SELECT n FROM bench_listed)) THEN 0 ELSE 1 END"));
        c.Commit();
    }

    QTemporaryDir dir;
    TVEK3Database database;
    std::vector<std::int32_t> listed;
};

std::unique_ptr<CustomerData> data;

void BM_ActivateListed(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ActivateListedCustomers(data->database, data->listed).result);
}

void BM_PlainUpdate(benchmark::State& state) {
    for (auto _ : state)
        data->PlainUpdate();
}

} // namespace

int main(int argc, char** argv) {
    data = std::make_unique<CustomerData>();
    const int rounds = TinyBenchRun() ? 1 : 5;
    for (int round = 0; round < rounds; ++round) {
        benchmark::RegisterBenchmark("BM_ActivateListed", BM_ActivateListed)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_PlainUpdate", BM_PlainUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.TimeOf("BM_PlainUpdate/iterations:3");
    if (plain > 0)
        std::printf("activity update / plain UPDATE at %d customers: %.2f\n", kCustomers,
                    reporter.TimeOf("BM_ActivateListed/iterations:3") / plain);
    data.reset();
    return 0;
}
