// The order proposal (BuildOrderProposal) over every stock group beside plain
// SQL doing the same work: the free stock over the alarm limit to cents, and
// for a product below it the shortage, or the smallest number of whole
// batches that lifts it above zero, written as rows of the order list. The
// plain side is one INSERT ... SELECT prepared once on the engine's own
// client library (bench_plain_sql.h), in one transaction. kProducts products
// in kGroups groups, one in ten of them short; the order list is emptied
// before each run of either side (not timed). Both run five times
// interleaved; the medians and their ratio (goal: 2 or less) are printed.
// With ORVEL_TEST_PG set (a libpq conninfo) both run on that PostgreSQL server.
#include "bench/bench_interleave.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_product_data.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/older_table_component.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "purchasing/receiving/order_proposal.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace orvel;

const int kProducts = BenchSize(100000, 200);
constexpr int kGroups = 50;
constexpr int kToday = 46000;

ProductBenchData& Data() {
    static ProductBenchData data(
        kProducts,
        [](int i, COB1Tuotteet& product) {
            product.Ryhmaindex = QStringLiteral("G%1").arg(i % kGroups, 2, 10, QLatin1Char('0'));
            product.Tuotenumero = QStringLiteral("P%1").arg(i);
            product.Tuoteindex = product.Tuotenumero;
            product.Varastossa = 20;
            product.Halytysraja = i % 10 == 0 ? 25 + i % 7 : 5;
            product.Varattu = i % 3;
            product.Tilausera = i % 4 == 0 ? 0 : 2.5 * (i % 4);
            product.Toimitusaikapv = static_cast<std::int16_t>(i % 30);
        },
        0, qEnvironmentVariable("ORVEL_TEST_PG").trimmed());
    return data;
}

std::vector<StockGroupValues> AllGroups() {
    std::vector<StockGroupValues> groups;
    for (int g = 0; g < kGroups; ++g) {
        StockGroupValues group;
        group.Ryhmaindex = QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0'));
        group.Ryhma = group.Ryhmaindex;
        groups.push_back(group);
    }
    return groups;
}

void BM_OrderProposal(benchmark::State& state) {
    ProductBenchData& data = Data();
    const std::vector<StockGroupValues> groups = AllGroups();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDB1AVartilli list(data.database.get(), false);
        if (list.TableExists())
            list.VEKTable->DeleteTable();
        list.VEKTable->CreateTable();
        list.OpenTable();
        state.ResumeTiming();
        const OrderProposalResult result = BuildOrderProposal(groups, list, data.database.get(), kToday);
        rows = result.rows;
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        list.VEKTable->Close();
        state.ResumeTiming();
    }
    state.counters["products"] = kProducts;
    state.counters["rows"] = rows;
}

// The plain side's statements, prepared once on the first run.
struct PlainProposal {
    explicit PlainProposal(ProductBenchData& data) {
        TDB1ATuotteet products(data.database.get(), true);
        TDB1AVartilli list(data.database.get(), false);
        if (!list.TableExists())
            list.VEKTable->CreateTable();
        list.OpenTable();
        const store::Cursor& productCursor = *products.VEKTable;
        const store::Cursor& listCursor = *list.VEKTable;
        sql = std::make_unique<PlainSql>(data.connection, qEnvironmentVariable("ORVEL_TEST_PG").trimmed(),
                                         std::vector<QString>{productCursor.SchemaName(), listCursor.SchemaName()});
        const store::Dialect& d = data.connection.dialect();
        const auto q = [&](const char* name) { return d.Quote(QString::fromLatin1(name)); };
        const QString productTable = sql->Table(productCursor.SchemaName(), productCursor.TableName());
        listTable = sql->Table(listCursor.SchemaName(), listCursor.TableName());
        begin = sql->Prepare(QStringLiteral("BEGIN"));
        commit = sql->Prepare(QStringLiteral("COMMIT"));
        empty = sql->Prepare(QStringLiteral("DELETE FROM ") + listTable);
        // The group code is the group key here, as the benchmark's groups have it.
        propose = sql->Prepare(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) ")
                .arg(listTable, q("Ryhma"), q("Tuotenumero"), q("Tuotenimi"), q("Toimittajanimi"),
                     q("Toimittajaosasto"), q("Maara"), q("Paiva"), q("TuoteID"), q("ToimID"))
                .arg(q("Yksikko")) +
            QStringLiteral("SELECT %1, %2, %3, '', '', CASE WHEN %4 < 0.005 THEN -f ELSE %4 * (FLOOR(-f / %4) + 1) "
                           "END, ? + %5, %6, 0, %7 FROM ")
                .arg(q("Ryhmaindex"), q("Tuotenumero"), q("Tuotenimi"), q("Tilausera"), q("Toimitusaikapv"),
                     q("TuoteID"), q("Yksikko")) +
            QStringLiteral("(SELECT %1, %2, %3, %4, %5, %6, %7, ROUND(CAST(%8 + %9 - (%10 + %11) AS NUMERIC), 2) "
                           "AS f FROM %12) AS t WHERE f < 0")
                .arg(q("Ryhmaindex"), q("Tuotenumero"), q("Tuotenimi"), q("Tilausera"), q("Toimitusaikapv"),
                     q("TuoteID"), q("Yksikko"), q("Varastossa"), q("Tilattuna"))
                .arg(q("Varattu"), q("Halytysraja"), productTable));
    }
    std::unique_ptr<PlainSql> sql;
    QString listTable;
    int begin = 0;
    int commit = 0;
    int empty = 0;
    int propose = 0;
};

void BM_OrderProposal_Plain(benchmark::State& state) {
    ProductBenchData& data = Data();
    static PlainProposal plain(data);
    PlainSql& sql = *plain.sql;
    const QByteArray today = QByteArray::number(kToday);
    for (auto _ : state) {
        state.PauseTiming();
        sql.Run(plain.empty);
        state.ResumeTiming();
        sql.Run(plain.begin);
        sql.Run(plain.propose, {today});
        sql.Run(plain.commit);
    }
    state.counters["products"] = kProducts;
    // The rows written, counted as our side counts its own.
    const store::RowSet written = data.connection.Query(QStringLiteral("SELECT COUNT(*) FROM ") + plain.listTable);
    state.counters["rows"] = written.rows.empty() ? 0.0 : static_cast<double>(written.rows.front()[0].ToInt());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_OrderProposal", BM_OrderProposal)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("BM_OrderProposal_Plain", BM_OrderProposal_Plain)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.TimeOf("BM_OrderProposal/iterations:1");
    const double plain = reporter.TimeOf("BM_OrderProposal_Plain/iterations:1");
    if (ours > 0 && plain > 0)
        std::printf("\nOrder proposal over %d products / plain SQL (goal: 2 or less): %.2f (%.0f ms against %.0f ms; "
                    "processor %.0f ms against %.0f ms)\n",
                    kProducts, ours / plain, ours, plain, reporter.CpuTimeOf("BM_OrderProposal/iterations:1"),
                    reporter.CpuTimeOf("BM_OrderProposal_Plain/iterations:1"));
    benchmark::Shutdown();
    return 0;
}
