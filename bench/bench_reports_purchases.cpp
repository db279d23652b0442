// The supplier's products (102), a product's purchase history (55) and the
// recycling fees of sales (105) over the whole period.
#include "bench/report_bench.h"
#include "data/reports/product_purchase_history.h"
#include "data/reports/recycling_fees.h"
#include "data/reports/supplier_products.h"

namespace {

using namespace orvel;

// Supplier 1's invoice rows with a product, one line per product. Plain: the
// rows summed by product with the texts, the invoice and the order's currency
// its line shows.
const bool kReport102 = AddReportCase({
    .name = "102 Toimittajan tuotteet",
    .make =
        [](ReportBenchData&) {
            auto report = std::make_unique<TDR3Toimtuote>();
            report->RowChoice = SupplierProductRows::kStockProducts;
            report->PrepareWorkTable(QStringLiteral("BENCH"), 1);
            return std::unique_ptr<TDR3Raportti>(std::move(report));
        },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(1)); },
    .plain = QStringLiteral(
        "SELECT r.TuoteID, COUNT(*), MIN(k.Sisainenlasku), MIN(k.Laskupaiva), MIN(o.Valuutta), MIN(r.Tuotenumero), "
        "MIN(r.Tuotenimi), MIN(r.Alennus), SUM(r.Maara), SUM(ROUND(r.Maara * r.Hinta, 2)) FROM (SELECT Lista, "
        "Sisainenlasku, Laskupaiva FROM {OSTOVELK} WHERE ToimitusID = 1 AND Laskupaiva BETWEEN {FROM} AND {TO} "
        "UNION ALL SELECT Lista, Sisainenlasku, Laskupaiva FROM {OSTOMAKS} WHERE ToimitusID = 1 AND Laskupaiva "
        "BETWEEN {FROM} AND {TO}) k LEFT JOIN {OSTOTILA} o ON o.Ostolista = k.Lista "
        "JOIN {OSTORIVI} r ON r.Ostolista = k.Lista WHERE r.TuoteID <> 0 AND ABS(r.Maara) >= 0.005 "
        "GROUP BY r.TuoteID"),
});

// Product 1's invoiced purchase rows by invoice date. Plain: its rows (by its
// index) whose list has a key row of the period, looked for among the key
// rows of its own lists only, as the report looks.
const bool kReport55 = AddReportCase({
    .name = "55 Tuotteen ostohistoria",
    .make =
        [](ReportBenchData&) {
            auto report = std::make_unique<TDR3Tuoteostohis>();
            report->Search = PurchaseHistorySearch::kByInvoice;
            report->PrepareWorkTable(QStringLiteral("BENCH"), 1);
            return std::unique_ptr<TDR3Raportti>(std::move(report));
        },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(1)); },
    .plain = QStringLiteral(
        "SELECT r.Ostolista, r.Ostorivi, r.Maara, r.Hinta * r.Kerroin FROM {OSTORIVI} r WHERE r.TuoteID = 1 "
        "AND r.Ostolista IN (SELECT Lista FROM {OSTOVELK} WHERE Laskupaiva BETWEEN {FROM} AND {TO} AND Lista IN "
        "(SELECT Ostolista FROM {OSTORIVI} WHERE TuoteID = 1) UNION SELECT Lista FROM {OSTOMAKS} WHERE Laskupaiva "
        "BETWEEN {FROM} AND {TO} AND Lista IN (SELECT Ostolista FROM {OSTORIVI} WHERE TuoteID = 1))"),
});

// One line per product of the invoiced sales rows that carry a fee. Plain:
// the rows in stored order, each fee row's list sought in the key tables. On
// the server the rows are joined with both key tables, which hold a list once.
QString FeesPlain(const QString& join, const QString& condition) {
    return QStringLiteral("SELECT r.Tuoteindex, MIN(r.Tuotenumero), SUM(r.Maara), SUM(r.Maara * r.Kiermaksu) "
                          "FROM {MYYNRIVI} r%1 WHERE r.Paiva BETWEEN {FROM} AND {TO} AND r.Tuoteindex <> 0 "
                          "AND ABS(r.Kiermaksu) >= 0.005%2 GROUP BY r.Tuoteindex")
        .arg(join, condition);
}

const bool kReport105 = AddReportCase({
    .name = "105 Kierrätysmaksut",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Kiermaksu>(); },
    .plain = FeesPlain(QStringLiteral(" NOT INDEXED"),
                       QStringLiteral(" AND (EXISTS (SELECT 1 FROM {MYYNSAAT} k WHERE k.Lista = r.Lista) OR "
                                      "EXISTS (SELECT 1 FROM {MAKSETUT} k WHERE k.Lista = r.Lista))")),
    .server = FeesPlain(QStringLiteral(" JOIN (SELECT k.Lista FROM {MYYNSAAT} k UNION ALL SELECT k.Lista "
                                       "FROM {MAKSETUT} k) k ON k.Lista = r.Lista"),
                        {}),
});

} // namespace
