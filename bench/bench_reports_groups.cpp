// The sales of a customer and a customer group by product group and by
// product (65, 66, 111) and the products of a customer and a salesperson (64,
// 73) over the whole period.
#include "bench/report_bench.h"
#include "data/reports/customer_group_products.h"
#include "data/reports/party_products.h"
#include "data/reports/product_group_sales.h"

namespace {

using namespace orvel;

// The invoiced rows of the key rows that pass the condition on k, with the
// header joined, as the reports read them.
// A customer group's key rows (many customers') are read in stored order.
QString GroupsInvoicedRows(const char* keyCondition, bool storedOrder = false) {
    return QStringLiteral("(SELECT k.Lista FROM {MYYNSAAT} k%2 WHERE %1 AND k.Laskupaiva BETWEEN {FROM} AND {TO} "
                          "UNION ALL SELECT k.Lista FROM {MAKSETUT} k%2 WHERE %1 AND k.Laskupaiva BETWEEN {FROM} AND "
                          "{TO}) x JOIN {MYYNTILA} h ON h.Myyntilista = x.Lista JOIN {MYYNRIVI} r ON r.Lista = x.Lista")
        .arg(QLatin1String(keyCondition), storedOrder ? QStringLiteral(" NOT INDEXED") : QString());
}

const char* const kGroupsCustomer = "k.LaskuasID = 8";
const char* const kGroupsOfGroup = "k.LaskuasID IN (SELECT a.SIDOSID FROM {ASIAKAS} a WHERE a.SIDOSLAJITUNNUS = 3)";

const bool kReport65 = AddReportCase({
    .name = "65 Asiakkaan tuoteryhmät",
    .make = [](ReportBenchData&) { return ReportOf<TDR3AsiakryhmaA>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(8)); },
    .plain = QStringLiteral("SELECT g.RyhmaID, COUNT(*), SUM(ROUND(r.Maara * r.Hinta / 5.94573, 2)) FROM %1 "
                            "JOIN {VARRYHMA} g ON g.Ryhmaindex = UPPER(r.Ryhma) WHERE r.Maara <> 0 GROUP BY g.RyhmaID")
                 .arg(GroupsInvoicedRows(kGroupsCustomer)),
});

const bool kReport66 = AddReportCase({
    .name = "66 Asiakasryhmän tuoteryhmät",
    .make = [](ReportBenchData&) { return ReportOf<TDR3AsiakryhmaR>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(3, "3")); },
    .plain = QStringLiteral("SELECT g.RyhmaID, COUNT(*), SUM(ROUND(r.Maara * r.Hinta / 5.94573, 2)) FROM %1 "
                            "JOIN {VARRYHMA} g ON g.Ryhmaindex = UPPER(r.Ryhma) WHERE r.Maara <> 0 GROUP BY g.RyhmaID")
                 .arg(GroupsInvoicedRows(kGroupsOfGroup, true)),
});

const bool kReport111 = AddReportCase({
    .name = "111 Asiakasryhmän tuotteet",
    .make = [](ReportBenchData&) { return ReportOf<TDR3AsiakryhmaT>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(3, "3")); },
    .plain = QStringLiteral("SELECT r.Tuoteindex, MIN(r.Tuotenumero), MIN(h.Valuutta), SUM(r.Maara), "
                            "SUM(ROUND(r.Maara * r.Hinta / 5.94573, 2)) FROM %1 WHERE r.Maara <> 0 "
                            "GROUP BY r.Tuoteindex")
                 .arg(GroupsInvoicedRows(kGroupsOfGroup, true)),
});

// Plain: the customer's rows with a product, each with the columns its line
// is made of (the amounts from the row's own numbers).
const bool kReport64 = AddReportCase({
    .name = "64 Asiakkaan tuotteet",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Asiaktuote>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(8)); },
    .plain = QStringLiteral("SELECT r.Tuoteindex, r.Rivi, r.Tuotenumero, r.Tuotenimi, r.Alennus, r.Ryhma, "
                            "h.Laskunumero, h.Laskupaiva, h.Valuutta, h.Riveja, p.Viivakoodi, r.Maksalvpros, "
                            "r.Maara, r.Hinta, r.Sisalvpros, r.Kerroin, r.Kiermaksu, r.Ostohinta FROM %1 "
                            "LEFT JOIN {TUOTTEET} p ON p.TuoteID = r.Tuoteindex WHERE r.Maara <> 0 "
                            "AND r.Tuoteindex <> 0")
                 .arg(GroupsInvoicedRows(kGroupsCustomer)),
});

// Plain: the salesperson's key rows (no index of their own) in stored order,
// each key table joined with its rows apart: joined with both at once, the
// server hashes every sales row rather than the few key rows.
QString SalespersonRows(const char* keyTable) {
    return QStringLiteral("SELECT r.Tuoteindex, r.Tuotenumero, r.Maara, r.Hinta FROM {%1} k NOT INDEXED "
                          "JOIN {MYYNRIVI} r ON r.Lista = k.Lista WHERE k.MyyjaID = 3 AND k.Laskupaiva BETWEEN "
                          "{FROM} AND {TO} AND r.Tuoteindex <> 0")
        .arg(QLatin1String(keyTable));
}

const bool kReport73 = AddReportCase({
    .name = "73 Myyjän tuotteet",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myyjatuote>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(3)); },
    .plain = QStringLiteral("SELECT r.Tuoteindex, MIN(r.Tuotenumero), SUM(r.Maara), "
                            "SUM(ROUND(r.Maara * r.Hinta / 5.94573, 2)) FROM (%1 UNION ALL %2) r GROUP BY r.Tuoteindex")
                 .arg(SalespersonRows("MYYNSAAT"), SalespersonRows("MAKSETUT")),
});

} // namespace
