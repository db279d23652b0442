// The salesperson's commission (42): the sales rows of one salesperson's
// invoices in both key tables, each priced and given the per cent of its
// order, product, group or salesperson.
#include "bench/report_bench.h"
#include "data/reports/salesperson_commission.h"

namespace {

using namespace orvel;

// Salesperson 3 has a twentieth of the documents. Plain: the salesperson's
// key rows (no index of their own) in stored order, as the report reads them,
// and each order's own per cent and row flags from its header row, which the
// report's rule needs.
constexpr int kCommissionSalesperson = 3;

const bool kReport42 = AddReportCase({
    .name = "42 Provisiolaskenta",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myyjaprov>(); },
    .build = [](TDR3Raportti& report,
                ReportBenchData& data) { report.Build(data.WholePeriodFor(kCommissionSalesperson)); },
    .plain = QStringLiteral("SELECT COUNT(*), SUM(ROUND(r.Hinta * r.Kerroin * r.Maara, 2) / 5.94573), "
                            "SUM(COALESCE(h.Provisiopros, 0) + COALESCE((SELECT p.\"Hinta 6\" FROM {TUOTTEET} p WHERE "
                            "p.TuoteID = r.Tuoteindex), 0) "
                            "+ COALESCE((SELECT g.Provisio FROM {VARRYHMA} g WHERE g.Ryhmaindex = r.Ryhma), 0)), "
                            "MAX(h.Riveja) "
                            "FROM (SELECT k.Lista FROM {MYYNSAAT} k NOT INDEXED WHERE k.MyyjaID = %1 AND k.Laskupaiva "
                            "BETWEEN {FROM} AND {TO} UNION ALL SELECT k.Lista FROM {MAKSETUT} k NOT INDEXED "
                            "WHERE k.MyyjaID = %1 "
                            "AND k.Laskupaiva BETWEEN {FROM} AND {TO}) k JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista "
                            "JOIN {MYYNRIVI} r ON r.Lista = k.Lista WHERE r.Maara <> 0 AND r.Hinta <> 0")
                 .arg(kCommissionSalesperson),
});

} // namespace
