// The general ledger ("Pääkirja") of 250,000 purchase invoices whose vouchers
// of four rows each (1,000,000 posting rows) are stored in OSLATILI: every
// voucher read and checked, its rows named from the chart of accounts and put
// under their accounts with the invoice's text, the totals summed and every
// cell of the rows read as text; beside
// plain SQL reading the same rows grouped by account (posting rows joined with
// the account names, ordered by account and voucher, every cell read as
// text). After the usual table it prints the ratio (general ledger / plain
// SQL, medians; goal: 2 or less). With ORVEL_TEST_PG set everything runs on
// that server.
#include "bench/bench_interleave.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/database.h"
#include "data/frames/object_list.h"
#include "data/frames/older_database.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_tables_finance.h"
#include "data/reports/report_row.h"
#include "finance/ledger_posting_loop.h"
#include "finance/ledger_views.h"
#include "finance/posting_rules.h"
#include "platform/store/connection.h"
#include "platform/store/driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace orvel;

// ORVEL_BENCH_VOUCHERS sets another number of vouchers (to profile a smaller run).
const int kVouchers = qEnvironmentVariableIntValue("ORVEL_BENCH_VOUCHERS") > 0
                          ? qEnvironmentVariableIntValue("ORVEL_BENCH_VOUCHERS")
                          : BenchSize(250000, 100);
constexpr int kPurchaseAccounts = 20;
constexpr std::int32_t kFirstVoucher = 100000;

struct LedgerData {
    LedgerData() {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.filePath("work"));
        SetDefaultDatabaseProvider([this] { return &database; });
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString olderPath = dir.filePath("vanha");
        QDir().mkpath(olderPath);
        SetOlderStoreAliasDirectorySource([olderPath](const QString&) { return olderPath; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        older = std::make_unique<TVEK1Database>(nullptr, "/verkko");

        TDB3Kptili accounts(&database, true);
        const auto account = [&](std::int32_t number, const QString& name) {
            DO3Kptili row;
            row.RecordId = database.NewRecordId();
            row.TILINO = number;
            row.TILINIMI = name;
            accounts.AppendObject(&row);
        };
        account(1763, QStringLiteral("Alv-saamiset"));
        account(2870, QStringLiteral("Ostovelat"));
        for (int i = 0; i < kPurchaseAccounts; ++i)
            account(4000 + i, QStringLiteral("Ostot %1").arg(i + 1));

        // Each voucher: the payable, the VAT and two purchase accounts.
        TDB1ATilirivi postings(older.get(), false, QString::fromLatin1(kPurchasePostingTable));
        postings.CreateTableIfMissing();
        postings.OpenTable();
        store::Connection& c = database.Connection();
        c.BeginTransaction();
        for (int v = 0; v < kVouchers; ++v) {
            const std::int32_t voucher = kFirstVoucher + v;
            const double net = 10 + v % 500;
            const std::int32_t first = 4000 + v % kPurchaseAccounts;
            const std::int32_t second = 4000 + (v + 7) % kPurchaseAccounts;
            const PostingLine lines[] = {{1763, net * 0.24, 0},
                                         {2870, 0, -net * 1.24},
                                         {std::min(first, second), net * 0.5, 0},
                                         {std::max(first, second), net * 0.5, 0}};
            for (const PostingLine& line : lines) {
                COB1Tilirivi row;
                row.Tosite = voucher;
                row.Tilino = line.Tilino;
                row.Debet = line.Debet;
                row.Kredit = line.Kredit;
                postings.AppendObject(&row);
            }
            auto invoice = std::make_unique<DO3Raportti>(v + 1);
            invoice->LASKUNO = voucher;
            invoice->LASKUPAIVA = 45000 + v % 365;
            invoice->NIMI = QStringLiteral("Toimittaja %1").arg(v % 1000);
            invoice->LASKUSUMMA = net * 1.24;
            invoices.Add(std::move(invoice));
        }
        c.Commit();

        const QString postingSchema = postings.VEKTable->SchemaName();
        const QString accountSchema = accounts.VEKTable.SchemaName();
        plain = std::make_unique<PlainSql>(c, qEnvironmentVariable("ORVEL_TEST_PG"),
                                           std::vector<QString>{postingSchema, accountSchema});
        grouped =
            plain->Prepare(QStringLiteral("SELECT t.Tilino, a.TILINIMI, t.Tosite, t.Debet, t.Kredit FROM ") +
                           plain->Table(postingSchema, QString::fromLatin1(kPurchasePostingTable)) +
                           QStringLiteral(" t LEFT JOIN ") + plain->Table(accountSchema, QStringLiteral("KPTILI")) +
                           QStringLiteral(" a ON a.TILINO = t.Tilino AND a.KPKAUSIID = 0 AND a.TILA = 0 "
                                          "WHERE t.Tosite >= ? AND t.Tosite <= ? ORDER BY t.Tilino, t.Tosite"));
    }
    ~LedgerData() {
        plain.reset();
        invoices.Clear();
        older.reset();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
    }

    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> older;
    CVEK3Oblist invoices;
    std::unique_ptr<PlainSql> plain;
    int grouped = 0;
};

std::unique_ptr<LedgerData> data;

LedgerData& Data() {
    if (!data)
        data = std::make_unique<LedgerData>();
    return *data;
}

void BM_GeneralLedger(benchmark::State& state) {
    LedgerData& d = Data();
    std::int64_t rows = 0;
    for (auto _ : state) {
        CBS1Oslatiliointi rules(d.older.get(), &d.database);
        GeneralLedgerRows ledger;
        const QString refusal = FillGeneralLedger(rules, d.invoices, ledger);
        if (!refusal.isEmpty())
            state.SkipWithError(refusal.toStdString().c_str());
        // Every cell read as text, as the window shows them and as the plain
        // side reads its cells.
        rows = 0;
        std::int64_t cells = 0;
        for (const LedgerGroup& group : ledger.View().Groups()) {
            for (const std::vector<QString>& row : group.rows) {
                ++rows;
                for (const QString& cell : row)
                    cells += cell.isEmpty() ? 0 : 1;
            }
        }
        benchmark::DoNotOptimize(cells);
        benchmark::DoNotOptimize(ledger.Totals().debitCents);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_PlainSql(benchmark::State& state) {
    LedgerData& d = Data();
    const QByteArray first = QByteArray::number(kFirstVoucher);
    const QByteArray last = QByteArray::number(kFirstVoucher + kVouchers - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.plain->Run(d.grouped, {first, last}));
}

BENCHMARK(BM_GeneralLedger)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainSql)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.FunctionRatio("BM_GeneralLedger", "BM_PlainSql");
    if (ratio > 0)
        std::printf("general ledger of %d posting rows / plain SQL: %.2f\n", kVouchers * 4, ratio);
    data.reset();
    return 0;
}
