// The shared report benchmark: every report's build beside plain SQL over the
// same generated data set at 10,000 and 100,000 documents (report_bench.h says
// how a report adds its case). Here the sales report, the example the others
// follow; the rest are in bench_reports_<topic>.cpp.
#include "bench/report_bench.h"
#include "data/reports/sales_report.h"

namespace {

using namespace orvel;

// One line per document not processed, with its euro amounts and its
// customer's group. Plain: every such document with the columns its line is
// made of (the margin per cent left to the reader).
const bool kReport46 = AddReportCase({
    .name = "46 Myynti",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myynmyynti>(); },
    .plain = "SELECT h.Myyntilista, h.Tilauspaiva, h.Laskuasnum, h.Laskunimi, h.Myyja, "
             "COALESCE((SELECT a.SIDOSLAJITUNNUS FROM {ASIAKAS} a WHERE a.ASIAKASNO = h.Laskuasnum "
             "ORDER BY a.TILA LIMIT 1), 0), ROUND(h.Laskutuskurssi, 5), "
             "ROUND(h.Alvosuus * h.Laskutuskurssi / 5.94573, 2), ROUND(h.Tilausyht * h.Laskutuskurssi / 5.94573, 2) "
             "- ROUND(h.Alvosuus * h.Laskutuskurssi / 5.94573, 2), ROUND(h.Katemk / 5.94573, 2) "
             "FROM {MYYNTILA} h WHERE h.Tila <> 100 AND h.Tilauspaiva BETWEEN {FROM} AND {TO}",
});

} // namespace

int main(int argc, char** argv) {
    return orvel::RunReportBenchmarks(argc, argv);
}
