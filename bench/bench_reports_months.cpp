// The month-by-month reports (43, 60, 69, 201, 50, 57, 104): twelve months
// from 1.1.2024 beside the year before them, so the whole data set is read.
// The plain side sums the same documents or rows per day and year, as the
// reports' one statement does.
#include "bench/report_bench.h"
#include "data/parties/party_objects.h"
#include "data/reports/product_months.h"
#include "data/reports/sales_months.h"
#include "data/reports/supplier_months.h"
#include "platform/store/value.h"

#include <QDate>

namespace {

using namespace orvel;

constexpr int kMonthsCustomer = 7;
constexpr int kMonthsSalesperson = 3;
constexpr int kMonthsProduct = 13;
constexpr int kMonthsSupplier = 3;

// x rounded half away from zero to the decimals of the power of ten p, as
// the reports round: SQLite's round() of the shifted amount to a whole
// number, which adds the half and truncates in integer arithmetic (ROUND to
// decimals goes through a decimal text of the number, which costs more than
// the rest of the statement).
QString MonthsRounded(const QString& x, const char* p) {
    return QStringLiteral("(round((%1) * %2) / %2)").arg(x, QLatin1String(p));
}

// The invoiced documents of both key tables in the months and the year
// before, whose key row passes the condition, summed per day and year (each
// key table apart, as one aggregate over both would first copy every row).
// Where no index finds the key rows (every document, a salesperson's), they
// are read in stored order, which at these periods is the fastest. Amounts
// are rounded in integer arithmetic (MonthsRounded).
QString MonthsPlainDocuments(const QString& condition, bool storedOrder = false) {
    const auto round = [](const QString& x, int decimals) {
        return MonthsRounded(x, decimals == 5 ? "100000.0" : "100.0");
    };
    const QString rate = round(QStringLiteral("h.Laskutuskurssi"), 5);
    QStringList tables;
    for (const char* table : {"MYYNSAAT", "MAKSETUT"})
        tables << QStringLiteral("SELECT h.Laskupaiva, CASE WHEN k.Laskupaiva >= {YEAR2} THEN 0 ELSE 1 END, "
                                 "SUM(%4 - %5), SUM(%6) FROM {%1} k%3 JOIN {MYYNTILA} h "
                                 "ON h.Myyntilista = k.Lista WHERE k.Laskupaiva BETWEEN {FROM} AND {TO} AND %2 "
                                 "GROUP BY 1, 2")
                      .arg(QLatin1String(table), condition, storedOrder ? QStringLiteral(" NOT INDEXED") : QString(),
                           round(QStringLiteral("h.Tilausyht * %1 / 5.94573").arg(rate), 2),
                           round(QStringLiteral("h.Alvosuus * %1 / 5.94573").arg(rate), 2),
                           round(QStringLiteral("h.Katemk / 5.94573"), 2));
    return tables.join(QStringLiteral(" UNION ALL "));
}

// The same sums for the server, which reads the headers once for the key rows
// of both tables together (apart, it would read every header per table).
QString MonthsServerDocuments(const QString& condition) {
    const QString rate = MonthsRounded(QStringLiteral("h.Laskutuskurssi"), "100000.0");
    return QStringLiteral("SELECT h.Laskupaiva, CASE WHEN k.Laskupaiva >= {YEAR2} THEN 0 ELSE 1 END, SUM(%2 - %3), "
                          "SUM(%4) FROM (SELECT Lista, Laskupaiva FROM {MYYNSAAT} UNION ALL SELECT Lista, Laskupaiva "
                          "FROM {MAKSETUT}) k JOIN {MYYNTILA} h ON h.Myyntilista = k.Lista "
                          "WHERE k.Laskupaiva BETWEEN {FROM} AND {TO} AND %1 GROUP BY 1, 2")
        .arg(condition, MonthsRounded(QStringLiteral("h.Tilausyht * %1 / 5.94573").arg(rate), "100.0"),
             MonthsRounded(QStringLiteral("h.Alvosuus * %1 / 5.94573").arg(rate), "100.0"),
             MonthsRounded(QStringLiteral("h.Katemk / 5.94573"), "100.0"));
}

// The invoiced sales rows in the months and the year before that pass the
// condition, their quantity, net and margin summed per day and year; a row's
// key row is sought by its list (few rows: a product's, a group's).
QString MonthsPlainRows(const QString& condition) {
    return QStringLiteral(
               "SELECT r.Paiva, CASE WHEN r.Paiva >= {YEAR2} THEN 0 ELSE 1 END, SUM(r.Maara), "
               "SUM(ROUND(r.Maara * r.Hinta * (1 - CASE WHEN r.Alennus = '' THEN 0 ELSE CAST(r.Alennus AS REAL) "
               "/ 100 END) / (1 + r.Sisalvpros * 0.001) / 5.94573, 2)), "
               "SUM(ROUND(r.Maara * (r.Hinta - r.Ostohinta) / 5.94573, 2)) FROM {MYYNRIVI} r "
               "WHERE %1 AND r.Paiva BETWEEN {FROM} AND {TO} AND COALESCE((SELECT k.Toiminta FROM {MYYNSAAT} k "
               "WHERE k.Lista = r.Lista LIMIT 1), (SELECT k.Toiminta FROM {MAKSETUT} k WHERE k.Lista = r.Lista "
               "LIMIT 1)) IS NOT NULL GROUP BY 1, 2")
        .arg(condition);
}

const bool kReport43 = AddReportCase({
    .name = "43 Myynti 12 kk",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myynvuosi>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.TwelveMonths()); },
    .plain = MonthsPlainDocuments(QStringLiteral("COALESCE(h.Laskunumero, 0) <> 0"), true),
    .server = MonthsServerDocuments(QStringLiteral("COALESCE(h.Laskunumero, 0) <> 0")),
});

const bool kReport60 = AddReportCase({
    .name = "60 Asiakas 12 kk",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Asiakmyynti>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.TwelveMonths(kMonthsCustomer)); },
    .plain = MonthsPlainDocuments(QStringLiteral("k.LaskuasID = %1").arg(kMonthsCustomer)),
});

const bool kReport69 = AddReportCase({
    .name = "69 Myyjä 12 kk",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myyjamyynti>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.TwelveMonths(kMonthsSalesperson)); },
    .plain = MonthsPlainDocuments(QStringLiteral("k.MyyjaID = %1").arg(kMonthsSalesperson), true),
});

// The customer's thirteen months up to December 2024, as the customer list
// opens it on 15.12.2024. Plain: the customer's key rows of both tables by
// its index, with their headers, the amounts rounded in integer arithmetic
// (MonthsRounded), summed per day.
QString MonthsPlainCustomerYear() {
    const QString amount = MonthsRounded(
        QStringLiteral("(h.Tilausyht * h.Laskutuskurssi - h.Alvosuus * h.Laskutuskurssi) / 5.94573"), "100.0");
    QStringList tables;
    for (const char* table : {"MYYNSAAT", "MAKSETUT"})
        tables << QStringLiteral(
                      "SELECT k.Laskupaiva AS w, %1 AS s FROM {%2} k JOIN {MYYNTILA} h "
                      "ON h.Myyntilista = k.Lista WHERE k.Laskupaiva BETWEEN %3 AND {TO} AND k.LaskuasID = %4")
                      .arg(amount, QLatin1String(table))
                      .arg(store::DayNumber(QDate(2023, 12, 1)))
                      .arg(kMonthsCustomer);
    return QStringLiteral("SELECT x.w, SUM(x.s) FROM (%1) x GROUP BY x.w")
        .arg(tables.join(QStringLiteral(" UNION ALL ")));
}

const bool kReport201 = AddReportCase({
    .name = "201 Asiakas 13 kk",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Asiakmyyn12>(); },
    .build =
        [](TDR3Raportti& report, ReportBenchData&) {
            DO3Sidosdet customer;
            customer.RecordId = kMonthsCustomer;
            static_cast<TDR3Asiakmyyn12&>(report).Build(customer, QDate(2024, 12, 15));
        },
    .plain = MonthsPlainCustomerYear(),
});

const bool kReport50 = AddReportCase({
    .name = "50 Tuote 12 kk",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuotemyynti>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.TwelveMonths(kMonthsProduct)); },
    .plain = MonthsPlainRows(QStringLiteral("r.Tuoteindex = %1").arg(kMonthsProduct)),
});

// Group G3 has a twentieth of the rows.
const bool kReport57 = AddReportCase({
    .name = "57 Tuoteryhmä 12 kk",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Tuoteryhmyy>(); },
    .build = [](TDR3Raportti& report,
                ReportBenchData& data) { report.Build(data.TwelveMonths(0, QStringLiteral("G3"))); },
    .plain = MonthsPlainRows(QStringLiteral("(r.Ryhma = 'G3' OR r.Ryhma = 'G3')")),
});

const bool kReport104 = AddReportCase({
    .name = "104 Toimittaja 12 kk",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Toimosto>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.TwelveMonths(kMonthsSupplier)); },
    .plain = QStringLiteral("SELECT x.d, CASE WHEN x.w >= {YEAR2} THEN 0 ELSE 1 END, SUM(x.s) FROM ("
                            "SELECT h.Laskupaiva AS d, k.Laskupaiva AS w, CASE WHEN h.Valuutta = 'EUR' "
                            "THEN h.Tilausyht - h.Alvosuus ELSE ROUND(h.Laskutuskurssi / 5.94573 * h.Tilausyht, 2) "
                            "- ROUND(h.Laskutuskurssi / 5.94573 * h.Alvosuus, 2) END AS s FROM {OSTOVELK} k "
                            "JOIN {OSTOTILA} h ON h.Ostolista = k.Lista WHERE k.ToimitusID = %1 "
                            "AND k.Laskupaiva BETWEEN {FROM} AND {TO} UNION ALL "
                            "SELECT h.Laskupaiva, k.Laskupaiva, CASE WHEN h.Valuutta = 'EUR' "
                            "THEN h.Tilausyht - h.Alvosuus ELSE ROUND(h.Laskutuskurssi / 5.94573 * h.Tilausyht, 2) "
                            "- ROUND(h.Laskutuskurssi / 5.94573 * h.Alvosuus, 2) END FROM {OSTOMAKS} k "
                            "JOIN {OSTOTILA} h ON h.Ostolista = k.Lista WHERE k.ToimitusID = %1 "
                            "AND k.Laskupaiva BETWEEN {FROM} AND {TO}) x GROUP BY 1, 2")
                 .arg(kMonthsSupplier),
});

} // namespace
