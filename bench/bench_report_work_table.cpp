// Filling a report work table from 100,000 sales rows and totalling it,
// beside a plain SQL aggregate over the same rows. Run the program; after the
// usual table it prints the ratio (work table / SQL aggregate).
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/database.h"
#include "data/reports/report_work_table.h"
#include "data/sales/sales_row_record.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvel;

const int kRows = BenchSize(100000, 500);

// Rows come in lists of ten: i = 37 gives Lista 3 and Rivi 7. Every value follows from i, so each
// run measures identical data.
std::vector<std::unique_ptr<COB1Myynrivi>> SalesRows() {
    std::vector<std::unique_ptr<COB1Myynrivi>> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_unique<COB1Myynrivi>();
        row->Lista = i / 10;
        row->Rivi = static_cast<std::int16_t>(i % 10);
        row->Maara = 1 + i % 7;
        row->Hinta = 10 + (i % 100) * 1.25;
        // The rate is in tenths of a per cent: the aggregate's divisor 0.001 * 240 + 1 is 1.24.
        // Odd rows carry 0 and take its other branch.
        row->Sisalvpros = i % 2 == 0 ? 240 : 0;
        row->Alennus = i % 5 == 0 ? QStringLiteral("10") : QString();
        row->Ostohinta = 3 + i % 11;
        rows.push_back(std::move(row));
    }
    return rows;
}

struct Fixture {
    Fixture() {
        database.Connect(dir.path(), dir.path() + QStringLiteral("/work"));
        table = std::make_unique<TDR3Raportti>(&database);
        table->PrepareWorkTable(QStringLiteral("RAP46"), 1);
        rows = SalesRows();
        // The same rows as stored sales rows, for the SQL aggregate.
        store::Connection& c = database.Connection();
        c.Execute(QStringLiteral("CREATE TABLE PLAINROW (LISTA INTEGER, RIVI INTEGER, MAARA REAL, HINTA REAL, "
                                 "SISALVPROS INTEGER, OSTOHINTA REAL)"));
        // One transaction spans all the inserts, so the rows are not committed one by one.
        c.BeginTransaction();
        for (const auto& row : rows)
            c.Execute(QStringLiteral("INSERT INTO PLAINROW VALUES (?, ?, ?, ?, ?, ?)"),
                      {row->Lista, static_cast<int>(row->Rivi), row->Maara, row->Hinta,
                       static_cast<int>(row->Sisalvpros), row->Ostohinta});
        c.Commit();
    }
    // Members are destroyed in reverse order: the table goes before the database it points to, and
    // the directory is removed last, after the database that works in it.
    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TDR3Raportti> table;
    std::vector<std::unique_ptr<COB1Myynrivi>> rows;
};

Fixture& Shared() {
    // Built on the first call and kept for both benchmarks. Each calls this ahead of its timed
    // loop, so the set-up stays out of the figures.
    static Fixture fixture;
    return fixture;
}

void BM_WorkTableFillAndSum(benchmark::State& state) {
    Fixture& f = Shared();
    double total = 0;
    for (auto _ : state) {
        // Emptied on each pass; otherwise the second and third would add to the rows already there
        // and total more than one filling.
        f.table->ClearWorkTable();
        DO3Raportti& buffer = *f.table->RowBuffer;
        f.database.Connection().BeginTransaction();
        for (const auto& row : f.rows) {
            // One buffer serves every row, so it is cleared first to keep the previous row's
            // values out of the next.
            buffer.Clear();
            buffer.LISTA = row->Lista;
            buffer.RIVI = row->Rivi;
            buffer.FillFromSalesRow(*row, 0);
            // Must follow FillFromSalesRow, as SUMMA4 is read from the buffer just filled.
            buffer.LASKUSUMMA = buffer.SUMMA4;
            f.table->AppendObject(&buffer);
        }
        f.database.Connection().Commit();
        f.table->SumTotals(TotalLaskusumma | TotalSumma1 | TotalSumma3);
        total = f.table->Totals[0];
    }
    benchmark::DoNotOptimize(total);
}

void BM_SqlAggregate(benchmark::State& state) {
    Fixture& f = Shared();
    double total = 0;
    for (auto _ : state) {
        // Each row is rounded before summing. Row 0 has quantity 1, price 10 and rate 240: 10 /
        // 1.24 / 5.94573 = 1.356, which adds 1.36.
        const store::RowSet sums = f.database.Connection().Query(QStringLiteral(
            "SELECT SUM(ROUND(MAARA * CASE WHEN SISALVPROS = 0 THEN HINTA ELSE HINTA / (0.001 * SISALVPROS + 1) "
            "END / 5.94573, 2)), SUM(MAARA), SUM(ROUND(HINTA / 5.94573, 2)) FROM PLAINROW"));
        total = sums.rows[0][0].ToDouble();
    }
    benchmark::DoNotOptimize(total);
}

BENCHMARK(BM_WorkTableFillAndSum)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqlAggregate)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered functions. A ratio of zero or less prints nothing, and
    // the exit code stays 0.
    const double ratio = reporter.FunctionRatio("BM_WorkTableFillAndSum", "BM_SqlAggregate");
    if (ratio > 0)
        std::printf("work table fill and sum / SQL aggregate: %.1f\n", ratio);
    return 0;
}
