#pragma once

// The shared report benchmark (program bench_reports): each report's build
// beside plain SQL computing the same rows, over one generated data set of
// 10,000 and of 100,000 sales documents (with their rows, key rows and
// payments, purchase invoices with rows and payments, offers, customers,
// staff, products and their groups: ReportBenchData says what). It prints
// each report's time per build, its ratio to plain SQL at both sizes and how
// both sides grow from the small size to the large (linear: about 10).
// With ORVEL_TEST_PG set (a libpq conninfo) both sides run on that server
// (data set, reports and plain SQL), e.g. on a throw-away cluster:
//
//   pg=$(taskset -c 7 scripts/pg-test-cluster.sh start)
//   psql "$pg" -c "ALTER DATABASE orvel_test SET max_parallel_workers_per_gather = 0"
//   psql "$pg" -c "ALTER DATABASE orvel_test SET jit = off"
//   ORVEL_TEST_PG="$pg" taskset -c 7 build/bench/bench_reports
//   scripts/pg-test-cluster.sh stop "$pg"
//
// The cluster inherits the one core it is started on: parallel workers would
// only share that core with the session, and the server would compile the
// long statements (jit) for longer than they run, on both sides alike.
//
// A report adds its case in a file of its own, bench/bench_reports_<topic>.cpp
// (every such file is linked into bench_reports), in a few lines:
//
//   #include "bench/report_bench.h"
//   #include "data/reports/sales_report.h"
//   const bool kReport46 = orvel::AddReportCase({
//       .name = "46 Myynti",
//       .make = [](orvel::ReportBenchData&) { return orvel::ReportOf<orvel::TDR3Myynmyynti>(); },
//       .plain = "SELECT COUNT(*) FROM {MYYNTILA} WHERE Tila <> 100 AND Tilauspaiva BETWEEN {FROM} AND {TO}",
//   });
//
// make gives the report with its work table prepared (not timed); the timed
// build is report.Build(data.WholePeriod()) unless the case gives .build.
// The plain SQL names tables in braces ({MYYNTILA}: the table wherever the
// data set keeps it) and the period as {FROM}, {TO} and {YEAR2} (day
// numbers: FirstDay, LastDay, SecondYear). It is written as SQLite reads it;
// on the server Sql gives a few of SQLite's spellings the server's (ROUND,
// CAST to INTEGER or REAL, instr, NOT INDEXED, quoted names: report_bench.cpp
// says how). bench_reports compiles its files
// in batches: a name in a case file's anonymous namespace must be unique
// within the program (prefix it with the file's topic or the report's number).
#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace orvel {

class TVEK1Database;
class TVEK3Database;

// The generated data set, the session's while its size runs. Dates run over
// two whole years, FirstDay (1.1.2023) to LastDay (31.12.2024), spread over
// the documents; amounts vary with the document. Documents is N:
// - customers 1..1000 (ASIAKAS, SIDOSDET; id i has number 1000 + i, group
//   i % 9 + 1; every 50th is invoiced through the one before it), staff
//   1..20 (HENKKUNTA, TUNNUS "M<id>"), product groups 1..20 (VARRYHMA,
//   Ryhmaindex and Ryhma "G<n>"), products 1..2000 (TUOTTEET), suppliers
//   1..200 (ids of the purchase key rows);
// - sales documents 1..N (MYYNTILA) with 3 rows each (MYYNRIVI), the odd ones
//   open (MYYNSAAT), the even ones paid (MAKSETUT), each paid one with its
//   payment (MYYNSUOR); document i is of customer CustomerOf(i) and
//   salesperson SalespersonOf(i); every 20th is a credit note (Laskulaji
//   2) whose comment row (KOMMRIVI) names the invoice of document i - 1000;
// - purchase invoices 1..N/5 (OSTOTILA) with 3 rows each (OSTORIVI), the odd
//   ones open (OSTOVELK), the even ones paid (OSTOMAKS) with their payment
//   (OSTOSUOR); every tenth in USD;
// - offers 1..N/5 (TARJOUS), half of them open (TILA 20).
class ReportBenchData {
public:
    explicit ReportBenchData(int documents);
    ~ReportBenchData();
    ReportBenchData(const ReportBenchData&) = delete;
    ReportBenchData& operator=(const ReportBenchData&) = delete;

    static int CustomerOf(int document) { return document * 7 % 1000 + 1; }
    static int SalespersonOf(int document) { return document % 20 + 1; }

    int Documents() const { return documents_; }
    // The session's databases while this data set runs.
    TVEK3Database* Database() const { return database_; }
    TVEK1Database* Older() const { return older_.get(); }
    // Criteria over the whole period, nothing picked.
    ReportCriteria WholePeriod() const;
    // The whole period with one party picked (its id, or its key text).
    ReportCriteria WholePeriodFor(std::int32_t id, const QString& key = QString()) const;
    // For the month reports: from SecondYear, whose twelve months and the
    // year before them are the whole period; a party picked unless id is 0
    // and key empty.
    ReportCriteria TwelveMonths(std::int32_t id = 0, const QString& key = QString()) const;
    // The plain SQL text with its {TABLE}, {FROM} and {TO} filled in, in the
    // spelling of the session's engine.
    QString Sql(const QString& text) const;

    static int FirstDay();
    static int LastDay();
    // 1.1.2024.
    static int SecondYear();

private:
    struct Files;
    void Fill();
    // The table as SQL text names it: {TABLE} in Sql.
    void Name(const QString& table, const QString& schema);
    // Writes count rows into the table in one statement: each column its
    // expression over n.I (1..count) when values names it, else 0 or ''.
    void Insert(const QString& table, int count, const std::map<QString, QString>& values);

    int documents_;
    std::unique_ptr<Files> files_;
    TVEK3Database* database_ = nullptr;
    std::unique_ptr<TVEK1Database> older_;
    // Table name -> its name in SQL text.
    std::map<QString, QString> tables_;
    std::map<QString, QString> storedNames_;
    std::map<QString, QString> schemas_;
};

// One report of the benchmark.
struct ReportCase {
    // Shown in the figures; begins with the report's number.
    const char* name = "";
    // The report on the data set, its work table prepared.
    std::function<std::unique_ptr<TDR3Raportti>(ReportBenchData&)> make;
    // The timed build; unset: report.Build(data.WholePeriod()).
    std::function<void(TDR3Raportti&, ReportBenchData&)> build;
    // The plain SQL computing the same rows (ReportBenchData::Sql fills it in).
    QString plain;
    // Stores what the case reads beyond the generated data set; run once per
    // data set, right after it is made, before either side runs. Unset: nothing.
    std::function<void(ReportBenchData&)> prepare = {};
    // The same rows as plain for the server, where its planner misjudges the
    // plain form (Sql fills it in as it fills plain). Unset: plain.
    QString server = {};
};

// Adds the case to the benchmark; true, for a namespace-scope constant.
bool AddReportCase(ReportCase reportCase);

// Runs every case at both sizes and prints the figures (the program's main).
int RunReportBenchmarks(int argc, char** argv);

// A report of class T made as its window makes it (on the session's
// databases), its work table prepared under the name "BENCH".
template <class T, class... Args> std::unique_ptr<TDR3Raportti> ReportOf(Args&&... args) {
    auto report = std::make_unique<T>(std::forward<Args>(args)...);
    report->PrepareWorkTable(QStringLiteral("BENCH"), 1);
    return report;
}

} // namespace orvel
