// Marking the customers of a ranking active and every other not active
// ("Päivitä aktiivinen" of the best customers) over 100,000 customers, half
// of them listed and a tenth invoiced through another, beside plain UPDATE
// statements that write the same flags from a rule known in advance. The
// sides run in turn, five rounds of three runs each; after the usual table
// it prints the ratio of the medians (update / plain UPDATE). With
// ORVEL_TEST_PG set everything runs on that server.
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/database.h"
#include "data/parties/customer_activity.h"
#include "data/parties/party_tables.h"
#include "platform/store/driver.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

    // The same flags by rule.
    void PlainUpdate() {
        store::Connection& c = database.Connection();
        c.BeginTransaction();
        c.Execute(QStringLiteral("UPDATE ASIAKAS SET AKTIIVI = CASE WHEN SIDOSID % 2 = 0 OR SIDOSID % 20 = 11 "
                                 "THEN 0 ELSE 1 END"));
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
