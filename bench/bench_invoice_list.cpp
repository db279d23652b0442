// Building the sales invoice list (report 24) over 10,000 and 100,000
// invoices, beside plain SQL computing the same rows into a table of the same
// columns. The sides run in turn, five rounds of three builds each; after the
// usual table it prints the ratio of the medians (report / plain
// SQL) at each size and how each side's time grows from the small size to the
// large one (linear: about 10). With ORVEL_TEST_PG set everything runs on
// that server.
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/older_database.h"
#include "data/parties/party_tables.h"
#include "data/reports/report_work_table.h"
#include "data/reports/sales_invoice_list.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/store/driver.h"
#include "platform/store/value.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace orvel;

// The large size is ten times the small one in both the full and the short run, so linear growth
// shows as about 10 in either.
const int kSmall = BenchSize(10000, 200);
const int kLarge = BenchSize(100000, 2000);

// Dates are kept as day numbers. Invoices fall on day 0 to 364 from here, 1 January to 30 December
// 2024, and the criteria reach to day 400, so the date limits leave out no invoice.
int FirstDay() {
    return store::DayNumber(QDate(2024, 1, 1));
}

// One data set per size: headers, open and paid invoices, 500 customers.
struct InvoiceData {
    explicit InvoiceData(int invoices) {
        // Set before Connect, so that the connection is made to the chosen server.
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.path() + QStringLiteral("/work"));
        // These sources are global and two of them capture this, so they must be cleared before
        // this data set goes away and cannot serve two data sets at once.
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        SetOlderStoreAliasDirectorySource([this](const QString&) { return dir.path(); });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        older = std::make_unique<TVEK1Database>(nullptr, dir.path());
        store::Connection& c = database.Connection();
        c.EnsureTable(AsiakasDeclaration().Definition());
        c.BeginTransaction();
        // Customer i has the id i and the number 1000 + i. The invoices use i % 500 + 1 for both,
        // so invoice 500 belongs to customer 1 with number 1001, and each invoice finds its
        // customer.
        for (int i = 1; i <= 500; ++i)
            c.Execute(QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, SIDOSLAJITUNNUS, TILA) "
                                     "VALUES (?, ?, ?, ?, 0)"),
                      {i, QStringLiteral("A%1").arg(i), 1000 + i, i % 9});
        c.Commit();
        TDB1AMyyntila headers(older.get(), false);
        TDB1AMyynsaat open(older.get(), false);
        TDB1AMyynmaks paid(older.get(), false);
        // The casts give the three pointers one common type, without which the braced list could
        // not be looped over.
        for (TVEK1AFRTable* table : {static_cast<TVEK1AFRTable*>(&headers), static_cast<TVEK1AFRTable*>(&open),
                                     static_cast<TVEK1AFRTable*>(&paid)}) {
            table->CreateTableIfMissing();
            table->OpenTable();
        }
        // All the rows go in as one transaction, so that filling does not pay for a commit at each
        // append.
        c.BeginTransaction();
        for (int i = 1; i <= invoices; ++i) {
            COB1Myyntila header;
            header.Myyntilista = i;
            header.Laskunumero = 100000 + i;
            header.Laskupaiva = FirstDay() + i % 365;
            header.Laskuasnum = 1000 + i % 500 + 1;
            header.Laskunimi = QStringLiteral("Asiakas %1").arg(i % 500);
            header.Tilausyht = 10 + (i % 1000) * 1.37;
            // The VAT contained in a gross sum at 24 percent. It is stored unrounded: invoice 1
            // has the sum 11.37 and VAT of about 2.2006, which the plain SQL rounds to 2.20.
            header.Alvosuus = header.Tilausyht * 0.24 / 1.24;
            header.Valuutta = i % 50 == 0 ? QStringLiteral("USD") : QStringLiteral("EUR");
            header.Laskutuskurssi = i % 50 == 0 ? 5.1 : 1.0;
            headers.AppendObject(&header);
            // Each invoice has one header and one key row, which goes to the paid table for even i
            // and to the open table for odd i. As the kind is i % 6, open invoices get kinds 1, 3
            // and 5 and paid ones 0, 2 and 4.
            COB1Myynkeyt key;
            key.Lista = i;
            key.Laskupaiva = header.Laskupaiva;
            key.LaskuasID = i % 500 + 1;
            key.Laskulaji = static_cast<std::int16_t>(i % 6);
            key.Laskutyyppi = static_cast<std::int16_t>(i % 3);
            // 0x800 is the bit that the plain SQL tests as 2048 to write its 'X'; every seventh
            // invoice has it.
            key.Toiminta = static_cast<std::int16_t>(i % 7 == 0 ? 0x800 : 0);
            (i % 2 == 0 ? static_cast<TDB1AMyynkeyt&>(paid) : open).AppendObject(&key);
        }
        c.Commit();
        list = std::make_unique<TDR3Myynlaskluet>(older.get(), &database);
        list->PrepareWorkTable(QStringLiteral("RAP24"), 1);
        criteria.DateFrom = FirstDay();
        criteria.DateTo = FirstDay() + 400;
        plain.name = QStringLiteral("PLAIN24");
        // The columns are copied from the report's own table. PlainBuild inserts without naming
        // columns, so its SELECT must give the values in exactly this order and has to be changed
        // along with the report's columns.
        plain.columns = list->TableDefinition()->columns;
        c.EnsureTable(plain, kReportMemorySchema);
        // The full table names are worked out once here, so that the timed PlainBuild only puts
        // them into its text.
        headersTable = c.dialect().Table(older->VEKSession()->AliasSchema(WorkstationGroup().SalesAlias),
                                         QStringLiteral("MYYNTILA"));
        openTable = c.dialect().Table(older->VEKSession()->AliasSchema(WorkstationGroup().SalesAlias),
                                      QStringLiteral("MYYNSAAT"));
        paidTable = c.dialect().Table(older->VEKSession()->AliasSchema(WorkstationGroup().SalesAlias),
                                      QStringLiteral("MAKSETUT"));
    }
    ~InvoiceData() {
        // The list goes before older, whose pointer it was given, and the sources are cleared
        // after both. The database and its directory are destroyed after this body, as members.
        list.reset();
        older.reset();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
    }

    // The same rows as the report, written by hand as plain SQL.
    void PlainBuild() {
        store::Connection& c = database.Connection();
        const QString target = c.dialect().Table(kReportMemorySchema, plain.name);
        // Each build starts from an empty table; otherwise the rows of earlier iterations would
        // pile up.
        c.Execute(QStringLiteral("DELETE FROM %1").arg(target));
        // The server rounds exact numbers only.
        const bool server = !qEnvironmentVariable("ORVEL_TEST_PG").isEmpty();
        // Returns SQL text, not a number: round("h.Laskutuskurssi", 5) gives
        // ROUND(h.Laskutuskurssi, 5) on SQLite, and the same with a cast to NUMERIC on the server.
        const auto round = [server](const char* value, int places) {
            return (server ? QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)") : QStringLiteral("ROUND(%1, %2)"))
                .arg(QString::fromLatin1(value))
                .arg(places);
        };
        // One INSERT for each key table; 1 marks the rows of open invoices and 2 those of paid
        // ones.
        for (const auto& [table, source] : {std::pair{openTable, 1}, std::pair{paidTable, 2}}) {
            // The arg calls must stay in this order: the first fills %1 to %3 together, the second
            // the lowest one left, %4, and the last %5 to %8. Traced for invoice 7: it is open, so
            // its source is 1; kind 7 % 6 = 1 gives 'KÄT', the flag gives 'X', the sum is 19.59
            // and the VAT 3.79. Its customer has id 8 and so group 8; a customer not found would
            // give group 0.
            c.Execute(
                QStringLiteral(
                    "INSERT INTO %1 SELECT x_list, 0, x_name, x_number, x_date, x_sum, x_rate, 'EUR', 0, x_vat, "
                    "x_free, x_sum - x_vat - x_free, 0, 0, x_kind, x_type, x_group, x_customer, %4, "
                    "CASE x_kind WHEN 0 THEN 'VEL' WHEN 4 THEN 'VEL' WHEN 1 THEN 'KÄT' WHEN 2 THEN 'HYV' "
                    "WHEN 3 THEN 'KOR' ELSE '' END, CASE WHEN (x_flags & 2048) <> 0 THEN 'X' ELSE '' END, '', '', 0 "
                    "FROM (SELECT k.Lista AS x_list, h.Laskunimi AS x_name, h.Laskunumero AS x_number, "
                    "h.Laskupaiva AS x_date, k.Laskulaji AS x_kind, k.Laskutyyppi AS x_type, k.Toiminta AS x_flags, "
                    "h.Laskuasnum AS x_customer, %5 AS x_rate, %6 AS x_sum, %7 AS x_vat, %8 AS x_free, "
                    "COALESCE((SELECT SIDOSLAJITUNNUS FROM ASIAKAS a WHERE a.SIDOSID = k.LaskuasID), 0) AS x_group "
                    "FROM (SELECT k.*, 1.0 AS f FROM %2) k JOIN %3 h ON h.Myyntilista = k.Lista "
                    "WHERE k.Laskupaiva >= ? AND k.Laskupaiva <= ?) x")
                    .arg(target, c.dialect().ByRowIdOnly(table + QStringLiteral(" k")), headersTable)
                    .arg(source)
                    .arg(round("h.Laskutuskurssi", 5), round("f * h.Tilausyht", 2), round("f * h.Alvosuus", 2),
                         round("f * h.Eialvyht", 2)),
                {criteria.DateFrom, criteria.DateTo});
        }
    }

    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> older;
    std::unique_ptr<TDR3Myynlaskluet> list;
    ReportCriteria criteria;
    store::TableDef plain;
    QString headersTable;
    QString openTable;
    QString paidTable;
};

// One data set at a time: the older store's sources are global. Freed by main
// before the program's statics, which its sessions still use.
std::unique_ptr<InvoiceData> data;

InvoiceData& Data(int invoices) {
    static int size = 0;
    if (size != invoices) {
        // The old data set must be gone before the new one is made. With the assignment alone, the
        // new constructor would set the global sources first and the old destructor would then
        // clear them.
        data.reset();
        data = std::make_unique<InvoiceData>(invoices);
        size = invoices;
    }
    return *data;
}

void BM_InvoiceList(benchmark::State& state) {
    // Fetched before the timed loop, so making a data set is not counted in the build time.
    InvoiceData& d = Data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        d.list->Build(d.criteria);
        benchmark::DoNotOptimize(d.list->TotalLaskusummaValue());
    }
}

void BM_PlainSql(benchmark::State& state) {
    InvoiceData& d = Data(static_cast<int>(state.range(0)));
    for (auto _ : state)
        d.PlainBuild();
}

} // namespace

int main(int argc, char** argv) {
    // Size by size (one data set at a time), the two sides in turn, five
    // rounds: both sides meet the machine of the same moments.
    const int rounds = TinyBenchRun() ? 1 : 5;
    // Size is the outer loop because Data() keeps one data set only. With the rounds outside,
    // every change of size would build the tables anew; this way each size is filled once for all
    // its rounds.
    for (const int size : {kSmall, kLarge})
        for (int round = 0; round < rounds; ++round) {
            benchmark::RegisterBenchmark("BM_InvoiceList", BM_InvoiceList)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
            benchmark::RegisterBenchmark("BM_PlainSql", BM_PlainSql)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Repeats the name the library gives a run, such as BM_InvoiceList/10000/iterations:3. It has
    // to match the Arg and Iterations used at registration, or the times are not found.
    const auto name = [](const char* function, int size) {
        return std::string(function) + "/" + std::to_string(size) + "/iterations:3";
    };
    const double small = reporter.TimeOf(name("BM_InvoiceList", kSmall));
    const double large = reporter.TimeOf(name("BM_InvoiceList", kLarge));
    for (int size : {kSmall, kLarge}) {
        const double plain = reporter.TimeOf(name("BM_PlainSql", size));
        // Guards the division when there is no time for the plain side.
        if (plain > 0)
            std::printf("report 24 / plain SQL at %d invoices: %.2f\n", size,
                        reporter.TimeOf(name("BM_InvoiceList", size)) / plain);
    }
    // Growth of the report's own time from the small size to the large one; the plain side's
    // growth follows for comparison.
    if (small > 0)
        std::printf("report 24 at %d / at %d invoices: %.1f\n", kLarge, kSmall, large / small);
    const double plainSmall = reporter.TimeOf(name("BM_PlainSql", kSmall));
    if (plainSmall > 0)
        std::printf("plain SQL at %d / at %d invoices: %.1f\n", kLarge, kSmall,
                    reporter.TimeOf(name("BM_PlainSql", kLarge)) / plainSmall);
    data.reset();
    return 0;
}
