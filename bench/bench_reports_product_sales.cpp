// The product-group sales per product (58) and the customers of a product
// (56) over the whole period.
#include "bench/report_bench.h"
#include "data/reports/product_customers.h"
#include "data/reports/product_group_products.h"

namespace {

using namespace orvel;

// One line per product of group G5's invoiced rows. Plain: a row's list found
// in one look-up table of both key tables. On the server the rows are joined
// with both key tables, which hold a list once: it guesses few lists in the
// look-up table and seeks each one's rows.
QString GroupProductsPlain(const QString& join, const QString& condition) {
    return QStringLiteral(
               "SELECT r.Tuoteindex, MIN(r.Tuotenumero), COUNT(*), SUM(r.Maara), "
               "SUM(ROUND(r.Maara * r.Hinta * (1 - CASE WHEN r.Alennus = '' THEN 0 ELSE CAST(r.Alennus AS REAL) / 100 "
               "END) / (1 + r.Sisalvpros * 0.001) / 5.94573, 2)), "
               "SUM(ROUND(r.Maara * (r.Hinta - r.Ostohinta) / 5.94573, 2)) "
               "FROM {MYYNRIVI} r%1 WHERE r.Paiva BETWEEN {FROM} AND {TO} AND r.Ryhma = 'G5'%2 GROUP BY r.Tuoteindex")
        .arg(join, condition);
}

const bool kReport58 = AddReportCase({
    .name = "58 Ryhmän tuotteet",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuoteryhtuo>(); },
    .build = [](TDR3Raportti& report,
                ReportBenchData& data) { report.Build(data.WholePeriodFor(5, QStringLiteral("G5"))); },
    .plain = GroupProductsPlain({}, QStringLiteral(" AND r.Lista IN (SELECT k.Lista FROM {MAKSETUT} k UNION ALL "
                                                   "SELECT k.Lista FROM {MYYNSAAT} k)")),
    .server = GroupProductsPlain(QStringLiteral(" JOIN (SELECT k.Lista FROM {MAKSETUT} k UNION ALL SELECT k.Lista "
                                                "FROM {MYYNSAAT} k) k ON k.Lista = r.Lista"),
                                 {}),
});

// One line per invoice row of product 7, under its delivery customer.
const bool kReport56 = AddReportCase({
    .name = "56 Tuotteen asiakkaat",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuoteasiakas>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(7)); },
    .plain =
        QStringLiteral("SELECT k.ToimasID, h.Toimnimi, h.Laskunumero, r.Maara, "
                       "ROUND(r.Maara * r.Hinta / (1 + r.Sisalvpros * 0.001) / 5.94573, 2) FROM {MYYNSAAT} k "
                       "JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista JOIN {MYYNRIVI} r ON r.Lista = k.Lista "
                       "WHERE r.Tuoteindex = 7 AND r.Maara <> 0 AND k.Laskupaiva BETWEEN {FROM} AND {TO} UNION ALL "
                       "SELECT k.ToimasID, h.Toimnimi, h.Laskunumero, r.Maara, "
                       "ROUND(r.Maara * r.Hinta / (1 + r.Sisalvpros * 0.001) / 5.94573, 2) FROM {MAKSETUT} k "
                       "JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista JOIN {MYYNRIVI} r ON r.Lista = k.Lista "
                       "WHERE r.Tuoteindex = 7 AND r.Maara <> 0 AND k.Laskupaiva BETWEEN {FROM} AND {TO}"),
});

} // namespace
