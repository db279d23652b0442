// The order backlogs of a product and of a product group (53, 116), a
// supplier's open deliveries (103) and a product's order comparison (54).
//
// They read the open orders that StoreOpenOrders keeps in the stages; the
// builds of 53, 116 and 54 read the stages of each kind in one statement
// through the lists that hold the chosen rows.
#include "bench/report_bench.h"
#include "bench/report_bench_open_orders.h"
#include "data/reports/product_backlog.h"
#include "data/reports/product_order_comparison.h"
#include "data/reports/supplier_deliveries.h"

#include <memory>

namespace {

using namespace orvel;

// The product, group and supplier the cases pick: each has open orders at
// both sizes.
constexpr std::int32_t kSupplyBenchProduct = 14;
constexpr const char* kSupplyBenchGroup = "G15";
constexpr std::int32_t kSupplyBenchSupplier = 4;

// The rows of the product in the open orders, with their headers. Plain:
// the product's rows (by its index) whose list is in a stage (a seek in each
// stage by list), with their headers; no other key row is read.
const bool kReport53 = AddReportCase({
    .name = "53 Tuotteen tilauskanta",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuotetilkan>(); },
    .build =
        [](TDR3Raportti& report, ReportBenchData&) {
            static_cast<TDR3Tuotetilkan&>(report).Build(store::FilterExpr(), kSupplyBenchProduct,
                                                        ProductRowChoice::StockItemised, kAllOrderStages);
        },
    .plain = QStringLiteral("SELECT COUNT(*), SUM(r.Maara), MAX(h.Toimnimi) FROM {MYYNRIVI} r JOIN {MYYNTILA} h "
                            "ON h.Myyntilista = r.Lista WHERE r.Tuoteindex = 14 AND ABS(r.Maara) >= 0.005 "
                            "AND (EXISTS (SELECT 1 FROM LAHELUPA k WHERE k.Lista = r.Lista) "
                            "OR EXISTS (SELECT 1 FROM JALKTOIM k WHERE k.Lista = r.Lista))"),
    .prepare = StoreOpenOrders,
});

// The rows of the group in the open orders, summed by product. Plain: the
// group's rows whose list is in a stage, with their headers. On the server
// the rows are joined with both stages, which hold a list once: it guesses
// few lists in the look-up table and seeks each one's rows.
QString SupplyGroupPlain(const QString& join, const QString& condition) {
    return QStringLiteral("SELECT r.Tuoteindex, COUNT(*), SUM(r.Maara), MAX(h.Toimnimi) FROM {MYYNRIVI} r "
                          "JOIN {MYYNTILA} h ON h.Myyntilista = r.Lista%1 WHERE r.Ryhma = 'G15' "
                          "AND ABS(r.Maara) >= 0.005%2 GROUP BY r.Tuoteindex")
        .arg(join, condition);
}

const bool kReport116 = AddReportCase({
    .name = "116 Tuoteryhmän tilauskanta",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuoteryhtilkan>(); },
    .build =
        [](TDR3Raportti& report, ReportBenchData&) {
            static_cast<TDR3Tuoteryhtilkan&>(report).Build(store::FilterExpr(), QString::fromLatin1(kSupplyBenchGroup),
                                                           ProductRowChoice::StockSummed, kAllOrderStages);
        },
    .plain = SupplyGroupPlain({}, QStringLiteral(" AND r.Lista IN (SELECT Lista FROM LAHELUPA UNION ALL "
                                                 "SELECT Lista FROM JALKTOIM)")),
    .server = SupplyGroupPlain(QStringLiteral(" JOIN (SELECT Lista FROM LAHELUPA UNION ALL SELECT Lista FROM JALKTOIM) "
                                              "k ON k.Lista = r.Lista"),
                               {}),
});

// The supplier's rows waiting for delivery and in back order. Its lines are
// those rows: plain, each row with a quantity and its key row's date and the
// columns its line is made of, in the order the lines are numbered (stage,
// key row, list, row).
const bool kReport103 = AddReportCase({
    .name = "103 Toimittajan avoimet toimitukset",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Toimtilkan>(); },
    .build =
        [](TDR3Raportti& report, ReportBenchData&) {
            static_cast<TDR3Toimtilkan&>(report).Build(kSupplyBenchSupplier, 170, ProductRowChoice::AllItemised);
        },
    .plain =
        QStringLiteral("SELECT r.TuoteID, r.Tuotenumero, r.Tuotenimi, k.Tilapaiva, r.Toimpaiva, r.Maara, r.Hinta, "
                       "r.Alennus, r.Sisalvpros, r.Kerroin FROM (SELECT 0 AS x_stage, OstotilaID, Tilapaiva, Lista, "
                       "ToimitusID FROM ODOTATOI UNION ALL SELECT 1, OstotilaID, Tilapaiva, Lista, ToimitusID "
                       "FROM OSJALKTO) k JOIN {OSTORIVI} r ON r.Ostolista = k.Lista "
                       "WHERE k.ToimitusID = 4 AND ABS(r.Maara) >= 0.005 "
                       "ORDER BY k.x_stage, k.OstotilaID, k.Tilapaiva, k.Lista, r.Ostorivi"),
});

// The product's rows of every open stage and of the arrival list, with the
// projected stock. Plain: the product's rows (by its index) whose list is in
// a stage, with their headers: a seek by list in each sales stage; no index
// of the purchase stages finds a list, so their key rows are read once and
// kept where their list is one of the product's, as the report reads them (a
// scan of both stages for each row would grow with the square of the data).
const bool kReport54 = AddReportCase({
    .name = "54 Tuotteen tilausvertailu",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuotetilver>(); },
    .build =
        [](TDR3Raportti& report, ReportBenchData&) {
            static_cast<TDR3Tuotetilver&>(report).Build(kSupplyBenchProduct, store::FilterExpr());
        },
    .plain = QStringLiteral(
        "SELECT COUNT(*), SUM(q) FROM (SELECT r.Maara AS q FROM {MYYNRIVI} r JOIN {MYYNTILA} h "
        "ON h.Myyntilista = r.Lista WHERE r.Tuoteindex = 14 AND (EXISTS (SELECT 1 FROM LAHELUPA k "
        "WHERE k.Lista = r.Lista) OR EXISTS (SELECT 1 FROM JALKTOIM k WHERE k.Lista = r.Lista)) "
        "UNION ALL SELECT Maara FROM Tilatriv WHERE TuoteID = 14 UNION ALL "
        "SELECT r.Maara FROM {OSTORIVI} r JOIN {OSTOTILA} h ON h.Ostolista = r.Ostolista WHERE r.TuoteID = 14 "
        "AND r.Ostolista IN (SELECT Lista FROM ODOTATOI WHERE Lista IN (SELECT c.Ostolista FROM {OSTORIVI} c "
        "WHERE c.TuoteID = 14) UNION ALL SELECT Lista FROM OSJALKTO WHERE Lista IN (SELECT c.Ostolista "
        "FROM {OSTORIVI} c WHERE c.TuoteID = 14))) x"),
    // The server would read every key row of the stages into look-up tables;
    // joined, it seeks the product's lists in them.
    .server = QStringLiteral(
        "SELECT COUNT(*), SUM(q) FROM (SELECT r.Maara AS q FROM {MYYNRIVI} r JOIN {MYYNTILA} h "
        "ON h.Myyntilista = r.Lista JOIN (SELECT Lista FROM LAHELUPA UNION ALL SELECT Lista FROM JALKTOIM) k "
        "ON k.Lista = r.Lista WHERE r.Tuoteindex = 14 UNION ALL SELECT Maara FROM Tilatriv WHERE TuoteID = 14 "
        "UNION ALL SELECT r.Maara FROM {OSTORIVI} r JOIN {OSTOTILA} h ON h.Ostolista = r.Ostolista "
        "JOIN (SELECT Lista FROM ODOTATOI UNION ALL SELECT Lista FROM OSJALKTO) k ON k.Lista = r.Ostolista "
        "WHERE r.TuoteID = 14) x"),
});

} // namespace
