// The customer payment behaviour (67) of one customer, the serial-number
// search (75) of one product's documents on the credit notes' comment text,
// and the delivery weights (117) of the whole period.
#include "bench/report_bench.h"
#include "data/reports/delivery_weights.h"
#include "data/reports/payment_behaviour.h"
#include "data/reports/product_serials.h"

namespace {

using namespace orvel;

// The customer of document 2, whose payments the data set holds.
constexpr std::int32_t kBehaviourCustomer = 15;
// A product on the rows of document 20, whose comment row names an invoice.
constexpr std::int32_t kSerialProduct = 755;

const bool kReport67 = AddReportCase({
    .name = "67 Maksukäyttäytyminen",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Asiakmakayt>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(kBehaviourCustomer)); },
    .plain = QStringLiteral("SELECT COUNT(*), SUM(s.Maksettu), MIN(h.Tilausyht), "
                            "SUM(CASE WHEN COALESCE(h.Nettopaiva, 0) = 0 THEN 0 ELSE h.Nettopaiva - s.Maksupaiva END) "
                            "FROM {MYYNSUOR} s JOIN {MYYNTILA} h ON h.Myyntilista = s.Myyntilista "
                            "WHERE s.AsiakasID = 15 AND s.Maksupaiva BETWEEN {FROM} AND {TO}"),
});

const bool kReport75 = AddReportCase({
    .name = "75 Sarjanumero",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuotesarjano>(); },
    .build =
        [](TDR3Raportti& report, ReportBenchData&) {
            static_cast<TDR3Tuotesarjano&>(report).Build(kSerialProduct, QStringLiteral("laskuun"));
        },
    .plain = QStringLiteral("SELECT COUNT(*), MIN(h.Toimnimi) FROM {MYYNTILA} h WHERE h.Laskunumero <> 0 "
                            "AND EXISTS (SELECT 1 FROM {MYYNRIVI} r WHERE r.Lista = h.Myyntilista "
                            "AND r.Tuoteindex = 755) AND EXISTS (SELECT 1 FROM {KOMMRIVI} c "
                            "WHERE c.Lista = h.Myyntilista AND instr(c.Teksti, 'laskuun') > 0)"),
});

const bool kReport117 = AddReportCase({
    .name = "117 Toimituspainot",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tilauspainot>(); },
    .plain = QStringLiteral("SELECT h.Myyntilista, COUNT(r.Lista), SUM(r.Maara * COALESCE(p.Yksikkopainokg, 0)) "
                            "FROM {MYYNTILA} h LEFT JOIN {MYYNRIVI} r ON r.Lista = h.Myyntilista "
                            "AND abs(r.Maara) * 100 > 0.5 LEFT JOIN {TUOTTEET} p ON p.TuoteID = r.Tuoteindex "
                            "WHERE h.Laskupaiva BETWEEN {FROM} AND {TO} GROUP BY h.Myyntilista"),
});

} // namespace
