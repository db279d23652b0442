// The order backlogs (47, 48): the open orders of the stage tables before
// invoicing with their headers, and their rows, as StoreOpenOrders keeps them
// (LASKLUPA empty; LASKUTUS, which the reports leave out at first, is not
// read).
#include "bench/report_bench.h"
#include "bench/report_bench_open_orders.h"
#include "data/reports/order_backlog_orders.h"
#include "data/reports/order_backlog_rows.h"
#include "data/sales/sales_tables.h"

namespace {

using namespace orvel;

// The open orders of the stages in the period with their headers.
const QString kBacklogPlainOrders =
    QStringLiteral("SELECT k.Lista AS x_list, h.* FROM {LAHELUPA} k JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista "
                   "WHERE k.Tilapaiva BETWEEN {FROM} AND {TO} UNION ALL "
                   "SELECT k.Lista AS x_list, h.* FROM {JALKTOIM} k JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista "
                   "WHERE k.Tilapaiva BETWEEN {FROM} AND {TO}");

// The orders with only the header columns that are added up: a select of
// a UNION is not flattened into the sums, so every column it names is copied
// once per order. The key rows lead in stored order and seek their headers,
// rather than every header being walked to seek its key row.
const QString kBacklogPlainOrderAmounts =
    QStringLiteral("SELECT h.Tilausyht, h.Laskutuskurssi, h.Alvosuus, h.Katemk FROM {LAHELUPA} k NOT INDEXED "
                   "JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista WHERE k.Tilapaiva BETWEEN {FROM} AND {TO} UNION ALL "
                   "SELECT h.Tilausyht, h.Laskutuskurssi, h.Alvosuus, h.Katemk FROM {JALKTOIM} k NOT INDEXED "
                   "JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista WHERE k.Tilapaiva BETWEEN {FROM} AND {TO}");

const bool kReport47 = AddReportCase({
    .name = "47 Tilauskanta tilauksittain",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myyntlktilaus>(); },
    .plain = QStringLiteral("SELECT COUNT(*), SUM(ROUND(h.Tilausyht * ROUND(h.Laskutuskurssi, 5) / 5.94573, 2) "
                            "- ROUND(h.Alvosuus * ROUND(h.Laskutuskurssi, 5) / 5.94573, 2)), "
                            "SUM(ROUND(h.Katemk / 5.94573, 2)) FROM (%1) h")
                 .arg(kBacklogPlainOrderAmounts),
    .prepare = StoreOpenOrders,
});

// The rows of the open orders with a product and a quantity, each row's net
// amount in euros. No index finds the key rows of a period, so they are read
// in stored order, as the report reads them. The product id is an expression
// (unary +), so a sum per product groups the rows read rather than walking
// every row of the table in product order.
const QString kBacklogPlainRows =
    QStringLiteral("SELECT +r.Tuoteindex AS x_product, ROUND(r.Maara * r.Hinta / 1.24 / 5.94573, 2) AS x_net "
                   "FROM (%1) o JOIN {MYYNRIVI} r ON r.Lista = o.x_list WHERE r.Tuoteindex <> 0 "
                   "AND abs(r.Maara) * 100 > 0.5")
        .arg(QString(kBacklogPlainOrders).replace(QStringLiteral(" k JOIN"), QStringLiteral(" k NOT INDEXED JOIN")));

void BuildBacklogRows(TDR3Raportti& report, ReportBenchData& data, ProductRowChoice choice) {
    const ReportCriteria period = data.WholePeriod();
    static_cast<TDR3Myyntlktuote&>(report).Build(
        BacklogSelection{.DateFrom = period.DateFrom, .DateTo = period.DateTo, .Party = std::nullopt},
        kStageLahelupa | kStageJalktoim | kStageLasklupa, choice);
}

// Itemised, the report's lines are the rows themselves, numbered in reading
// order (stage, key row's index and date, list, row), each with the columns
// it is made of (the row's date, or its order's delivery date without one;
// the amounts from the row's own numbers): the plain side yields every row
// so, in that order.
const QString kBacklogPlainRowsInReadingOrder =
    QStringLiteral("SELECT r.Tuotenumero AS x_number, o.x_list, CASE WHEN r.Paiva = 0 THEN h.Toimpaiva ELSE r.Paiva "
                   "END AS x_date, h.Valuutta AS x_currency, r.Maksalvpros AS x_vat, r.Maara AS x_quantity, "
                   "r.Hinta AS x_price, r.Sisalvpros AS x_vat_mille, r.Kerroin AS x_multiplier, r.Kiermaksu AS x_fee, "
                   "r.Ostohinta AS x_cost, h.Riveja AS x_flags, r.Tuotenimi AS x_name, r.Alennus AS x_discount, "
                   "r.Ryhma AS x_group, o.x_stage, o.x_index, o.x_day, r.Rivi AS x_row FROM (SELECT 1 "
                   "AS x_stage, k.\"Index\" "
                   "AS x_index, k.Tilapaiva AS x_day, k.Lista AS x_list FROM {LAHELUPA} k NOT INDEXED "
                   "WHERE k.Tilapaiva BETWEEN {FROM} AND {TO} UNION ALL SELECT 2, k.\"Index\", k.Tilapaiva, k.Lista "
                   "FROM {JALKTOIM} k NOT INDEXED WHERE k.Tilapaiva BETWEEN {FROM} AND {TO}) o "
                   "JOIN {MYYNTILA} h ON h.Myyntilista = o.x_list JOIN {MYYNRIVI} r ON r.Lista = o.x_list "
                   "WHERE r.Tuoteindex <> 0 AND abs(r.Maara) * 100 > 0.5 "
                   "ORDER BY o.x_stage, o.x_index, o.x_day, o.x_list, x_row");

const bool kReport48 = AddReportCase({
    .name = "48 Tilauskanta tuotteittain",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myyntlktuote>(); },
    .build = [](TDR3Raportti& report,
                ReportBenchData& data) { BuildBacklogRows(report, data, ProductRowChoice::StockItemised); },
    .plain = QStringLiteral("SELECT p.x_number, p.x_list, p.x_date, p.x_currency, p.x_vat, p.x_quantity, p.x_price, "
                            "p.x_vat_mille, p.x_multiplier, p.x_fee, p.x_cost, p.x_flags, p.x_name, p.x_discount, "
                            "p.x_group FROM (%1) p")
                 .arg(kBacklogPlainRowsInReadingOrder),
});

const bool kReport48Summed = AddReportCase({
    .name = "48 Tilauskanta tuotteittain yht.",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myyntlktuote>(); },
    .build = [](TDR3Raportti& report,
                ReportBenchData& data) { BuildBacklogRows(report, data, ProductRowChoice::StockSummed); },
    .plain = QStringLiteral("SELECT p.x_product, COUNT(*), SUM(p.x_net) FROM (%1) p GROUP BY p.x_product")
                 .arg(kBacklogPlainRows),
});

} // namespace
