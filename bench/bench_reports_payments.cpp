// The payment lists (25, 89) over the whole period, and the receivables and
// payables at a date (77, 93) at 1.7.2024, when half the documents are dated
// before it and payments of some of them come after it.
#include "bench/report_bench.h"
#include "data/reports/payables_at_date.h"
#include "data/reports/purchase_payment_list.h"
#include "data/reports/sales_payment_list.h"
#include "data/reports/sales_receivables_at_date.h"
#include "platform/store/value.h"

#include <QDate>

namespace {

using namespace orvel;

int PaymentsAtDate() {
    return store::DayNumber(QDate(2024, 7, 1));
}

ReportCriteria PaymentsAtDateCriteria() {
    ReportCriteria criteria;
    criteria.DateFrom = PaymentsAtDate();
    return criteria;
}

// The column's sum of its values each rounded half away from zero to whole
// cents, as the payment list totals its amounts: round() to a whole number
// adds the half and truncates in integer arithmetic.
QString PaymentsCentsSum(const char* column) {
    return QStringLiteral("SUM(round(%1 * 100))").arg(QLatin1String(column));
}

// Plain: the payments of the period read in stored order, as the report reads
// them, each amount totalled in cents as the report totals it.
const bool kReport25 = AddReportCase({
    .name = "25 Myyntisuoritukset",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myynsuorluet>(); },
    .plain = QStringLiteral("SELECT COUNT(*), MIN(h.Laskunimi), %1, %2, %3, %4, %5, %6, SUM(s.Pankkitili & 255) "
                            "FROM {MYYNSUOR} s NOT INDEXED JOIN {MYYNTILA} h ON h.Myyntilista = s.Myyntilista "
                            "WHERE s.Kirjauspaiva BETWEEN {FROM} AND {TO}")
                 .arg(PaymentsCentsSum("s.Maksettu"), PaymentsCentsSum("s.Kassaalen"), PaymentsCentsSum("s.Korko"),
                      PaymentsCentsSum("s.Muukreditsumma"), PaymentsCentsSum("s.Perintakulut"),
                      PaymentsCentsSum("s.Kurssiero")),
});

// Plain: the period's payments with what the report's line is made of (the
// account and currency are told by their codes), one row each.
const bool kReport89 = AddReportCase({
    .name = "89 Ostosuoritukset",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Ostosuorluet>(); },
    .plain = QStringLiteral("SELECT s.TOSITE, s.KPKAUSI, COALESCE(h.Toimittajanimi, ''), s.OMALASKUNO, s.MAKSUPAIVA, "
                            "s.MAKSETTU, s.KASSAALEN, s.OSTOLISTA, s.PANKKITILI, COALESCE(s.LISATIETO, 0) & 1 "
                            "FROM {OSTOSUOR} s LEFT JOIN {OSTOTILA} h ON h.Ostolista = s.OSTOLISTA "
                            "WHERE s.MAKSUPAIVA BETWEEN {FROM} AND {TO}"),
});

// Today's open amounts of the invoices dated by the date, the payments
// booked after it on them and the credit notes dated after it, in cents by
// invoice. The open receivables, the payments and the paid invoices are read
// in stored order (a good part of each passes the date, which the date
// indexes would give at random places); an invoice's key rows are sought by
// its list number, and the credited invoices are joined by their number.
const bool kReport77 = AddReportCase({
    .name = "77 Myyntisaatavat pvm",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myynsaatper>(); },
    .build = [](TDR3Raportti& report, ReportBenchData&) { report.Build(PaymentsAtDateCriteria()); },
    .plain = QStringLiteral(
                 "SELECT o.l, MIN(h.Laskunimi), SUM(o.c) FROM (SELECT k.Lista AS l, ROUND(k.Laskusumma * 100) AS c "
                 "FROM {MYYNSAAT} k NOT INDEXED JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista WHERE k.Laskupaiva <= %1 "
                 "UNION ALL SELECT s.Myyntilista, ROUND(-s.Myyntisaatava * 100) FROM {MYYNSUOR} s NOT INDEXED "
                 "JOIN {MYYNTILA} h ON h.Myyntilista = s.Myyntilista WHERE s.Kirjauspaiva > %1 AND h.Laskupaiva <= %1 "
                 "AND (EXISTS (SELECT 1 FROM {MAKSETUT} k WHERE k.Lista = s.Myyntilista) "
                 "OR EXISTS (SELECT 1 FROM {MYYNSAAT} k WHERE k.Lista = s.Myyntilista)) UNION ALL "
                 "SELECT h.Myyntilista, c.x_cents FROM (SELECT k.Laskuasnum AS x_customer, ROUND(abs(k.Laskusumma) "
                 "* 100) AS x_cents, CAST(trim(substr(m.Teksti, instr(m.Teksti, 'laskuun') + 7, instr(m.Teksti, '/') "
                 "- instr(m.Teksti, 'laskuun') - 7)) AS INTEGER) AS x_number FROM {MAKSETUT} k NOT INDEXED "
                 "JOIN {KOMMRIVI} m ON m.Lista = k.Lista AND m.Rivi = 1 WHERE k.Laskupaiva > %1 AND k.Laskulaji = 2) c "
                 "JOIN {MYYNTILA} h ON h.Laskunumero = c.x_number AND h.Laskuasnum = c.x_customer "
                 "AND h.Laskupaiva <= %1) o "
                 "JOIN {MYYNTILA} h ON h.Myyntilista = o.l WHERE h.Laskunumero <> 0 GROUP BY o.l")
                 .arg(PaymentsAtDate()),
});

// Today's open amounts of the purchase invoices dated by the date and the
// payments made after it on them, in cents by invoice, with the header's
// name, date and rate. The open payables and the payments are read in stored
// order, in which their headers lie (the date indexes would give both at
// random places), and each one's header is read once, where it is joined:
// sought again for every invoice after the sums, in the order of the union,
// the headers of 100,000 documents outgrow the engine's page cache. No index
// of the purchase key tables finds a list, so the lists of both are gathered
// once (IN) rather than sought for each payment.
const bool kReport93 = AddReportCase({
    .name = "93 Ostovelat pvm",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Ostovelkper>(); },
    .build = [](TDR3Raportti& report, ReportBenchData&) { report.Build(PaymentsAtDateCriteria()); },
    .plain = QStringLiteral(
                 "SELECT o.l, MIN(o.n), MIN(o.d), MIN(o.r), SUM(o.c) FROM (SELECT k.Lista AS l, "
                 "h.Toimittajanimi AS n, h.Laskupaiva AS d, h.Laskutuskurssi AS r, ROUND(k.Laskusumma * 100) AS c "
                 "FROM {OSTOVELK} k NOT INDEXED JOIN {OSTOTILA} h ON h.Ostolista = k.Lista WHERE k.Laskupaiva <= %1 "
                 "UNION ALL SELECT s.OSTOLISTA, h.Toimittajanimi, h.Laskupaiva, h.Laskutuskurssi, "
                 "ROUND(s.OSTOVELKA * 100) FROM {OSTOSUOR} s NOT INDEXED JOIN {OSTOTILA} h "
                 "ON h.Ostolista = s.OSTOLISTA WHERE s.MAKSUPAIVA > %1 AND h.Laskupaiva <= %1 "
                 "AND s.OSTOLISTA IN (SELECT Lista FROM {OSTOMAKS} UNION ALL SELECT Lista FROM {OSTOVELK})) o "
                 "GROUP BY o.l")
                 .arg(PaymentsAtDate()),
    // The server takes the lists of both key tables for a few hundred and
    // seeks the header of each (a seek per purchase invoice, which outgrows
    // its cache); asked for each table apart, it hashes their lists once and
    // filters the payments by them.
    .server = QStringLiteral(
                  "SELECT o.l, MIN(o.n), MIN(o.d), MIN(o.r), SUM(o.c) FROM (SELECT k.Lista AS l, "
                  "h.Toimittajanimi AS n, h.Laskupaiva AS d, h.Laskutuskurssi AS r, ROUND(k.Laskusumma * 100) AS c "
                  "FROM {OSTOVELK} k JOIN {OSTOTILA} h ON h.Ostolista = k.Lista WHERE k.Laskupaiva <= %1 "
                  "UNION ALL SELECT s.OSTOLISTA, h.Toimittajanimi, h.Laskupaiva, h.Laskutuskurssi, "
                  "ROUND(s.OSTOVELKA * 100) FROM {OSTOSUOR} s JOIN {OSTOTILA} h ON h.Ostolista = s.OSTOLISTA "
                  "WHERE s.MAKSUPAIVA > %1 AND h.Laskupaiva <= %1 AND (s.OSTOLISTA IN (SELECT Lista FROM {OSTOMAKS}) "
                  "OR s.OSTOLISTA IN (SELECT Lista FROM {OSTOVELK}))) o GROUP BY o.l")
                  .arg(PaymentsAtDate()),
});

} // namespace
