// The best reports (61, 51) and the open offers (112) over the whole period.
#include "bench/report_bench.h"
#include "data/reports/best_customers.h"
#include "data/reports/best_products.h"
#include "data/reports/open_offers.h"

namespace {

using namespace orvel;

// One line per invoicing customer party, its invoices' euro sums. Plain: the
// key rows of the period read in their stored order (the unary plus keeps the
// engine off the date index, which a period of most rows only slows down).
const bool kReport61 = AddReportCase({
    .name = "61 Parhaat asiakkaat",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Asiakparas>(); },
    .plain = QStringLiteral(
        "SELECT x.p, MIN(x.n), COUNT(*), SUM(x.s), SUM(x.m) FROM (SELECT k.LaskuasID AS p, h.Laskunimi AS n, "
        "ROUND(h.Tilausyht * ROUND(h.Laskutuskurssi, 5) / 5.94573, 2) - ROUND(h.Alvosuus * ROUND(h.Laskutuskurssi, 5) "
        "/ 5.94573, 2) AS s, ROUND(h.Katemk / 5.94573, 2) AS m FROM {MYYNSAAT} k JOIN {MYYNTILA} h "
        "ON h.Myyntilista = k.Lista WHERE +k.Laskupaiva BETWEEN {FROM} AND {TO} UNION ALL "
        "SELECT k.LaskuasID, h.Laskunimi, ROUND(h.Tilausyht * ROUND(h.Laskutuskurssi, 5) / 5.94573, 2) "
        "- ROUND(h.Alvosuus * ROUND(h.Laskutuskurssi, 5) / 5.94573, 2), ROUND(h.Katemk / 5.94573, 2) "
        "FROM {MAKSETUT} k JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista WHERE +k.Laskupaiva BETWEEN {FROM} AND {TO}) x "
        "GROUP BY x.p"),
});

// One line per product of the invoiced rows of the period. Plain: the rows of
// the lists of either key table (one look-up table of them, no subquery per
// row). On the server the rows are joined with both key tables, which hold a
// list once: it guesses few lists in the look-up table and seeks each one's rows.
QString BestProductsPlain(const QString& join, const QString& condition) {
    return QStringLiteral(
               "SELECT r.Tuoteindex, MIN(r.Tuotenumero), COUNT(*), SUM(r.Maara), "
               "SUM(ROUND(r.Maara * r.Hinta * (1 - CASE WHEN r.Alennus = '' THEN 0 ELSE CAST(r.Alennus AS REAL) / 100 "
               "END) / (1 + r.Sisalvpros * 0.001) / 5.94573, 2)), "
               "SUM(ROUND(r.Maara * (r.Hinta - r.Ostohinta) / 5.94573, 2)) "
               "FROM {MYYNRIVI} r%1 WHERE r.Paiva BETWEEN {FROM} AND {TO} AND r.Tuoteindex <> 0%2 GROUP BY "
               "r.Tuoteindex")
        .arg(join, condition);
}

const bool kReport51 = AddReportCase({
    .name = "51 Parhaat tuotteet",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuoteparas>(); },
    .plain = BestProductsPlain({}, QStringLiteral(" AND r.Lista IN (SELECT k.Lista FROM {MYYNSAAT} k UNION ALL "
                                                  "SELECT k.Lista FROM {MAKSETUT} k)")),
    .server = BestProductsPlain(QStringLiteral(" JOIN (SELECT k.Lista FROM {MYYNSAAT} k UNION ALL SELECT k.Lista "
                                               "FROM {MAKSETUT} k) k ON k.Lista = r.Lista"),
                                {}),
});

// The open offers of every handler, with the customer's and handler's names.
const bool kReport112 = AddReportCase({
    .name = "112 Avoimet tarjoukset",
    .make = [](ReportBenchData&) { return ReportOf<TDR3TarjousAvoimet>(); },
    .plain = QStringLiteral(
        "SELECT COUNT(*), SUM(CASE WHEN t.VALKURSSI > 0.0000005 OR t.VALKURSSI < -0.0000005 "
        "THEN (t.TARJOUSYHT - t.ALVSUMMA) / t.VALKURSSI ELSE t.TARJOUSYHT - t.ALVSUMMA END), "
        "MAX(COALESCE(d.NIMI, v.NIMI, '') || COALESCE(p.NIMI, '') || TRIM(COALESCE(s.SUKUNIMI, '') || ' ' "
        "|| COALESCE(s.ETUNIMET, ''))) FROM {TARJOUS} t LEFT JOIN {SIDOSDET} d ON d.SIDOSID = t.SIDOSID "
        "LEFT JOIN {SIDOSNIMI} v ON v.SIDOSNIMIID = t.SIDOSNIMIID LEFT JOIN {SIDOSHENK} p "
        "ON p.SIDOSHENKID = t.SIDOSHENKID LEFT JOIN {HENKKUNTA} s ON s.HENKKUNTAID = t.KASITTELIJAID "
        "WHERE t.TILA = 20 AND t.TARJOUSPAIVA BETWEEN {FROM} AND {TO}"),
});

} // namespace
