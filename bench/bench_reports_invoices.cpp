// The invoice reports of one period or one party (45, 62, 71, 70): the
// invoices of the open and the paid key tables with their headers.
#include "bench/report_bench.h"
#include "data/reports/invoicing_report.h"
#include "data/reports/party_invoices.h"

namespace {

using namespace orvel;

// The invoices of both key tables whose key row passes the condition, with
// the header's columns and the key row's party ids. Without a party's
// index for the condition (every invoice, a salesperson's) the key rows are
// read in stored order (the unary plus keeps the engine off the date index,
// which a period of most rows only slows down), as the reports read them.
QString InvoicesPlainRows(const QString& condition, bool storedOrder = false) {
    QStringList tables;
    for (const char* table : {"MYYNSAAT", "MAKSETUT"})
        tables << QStringLiteral("SELECT h.Tilausyht, h.Laskutuskurssi, h.Alvosuus, h.Katemk, h.Toimkulut, h.Alvpros, "
                                 "h.Laskuasnum, h.Toimnimi, k.ToimasID AS x_customer FROM {%1} k JOIN {MYYNTILA} h "
                                 "ON h.Myyntilista = k.Lista WHERE %3k.Laskupaiva BETWEEN {FROM} AND {TO} AND %2")
                      .arg(QLatin1String(table), condition, storedOrder ? QStringLiteral("+") : QString());
    return tables.join(QStringLiteral(" UNION ALL "));
}

// The euro amounts of a document as the reports compute them: the sum
// without VAT and the margin.
const QString kInvoicesPlainSums = QStringLiteral("SUM(ROUND(h.Tilausyht * ROUND(h.Laskutuskurssi, 5) / 5.94573, 2) "
                                                  "- ROUND(h.Alvosuus * ROUND(h.Laskutuskurssi, 5) / 5.94573, 2)), "
                                                  "SUM(ROUND(h.Katemk / 5.94573, 2))");

// Customer 7 is invoiced as itself; salesperson 3 has a twentieth of the documents.
constexpr int kInvoicesCustomer = 7;
constexpr int kInvoicesSalesperson = 3;

const bool kReport45 = AddReportCase({
    .name = "45 Laskutus",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myynlaskutus>(); },
    .plain = QStringLiteral("SELECT COUNT(*), %1, SUM(h.Toimkulut / ((h.Alvpros + 100.0) * 0.01)), "
                            "SUM(COALESCE((SELECT a.SIDOSLAJITUNNUS FROM {ASIAKAS} a WHERE a.ASIAKASNO = h.Laskuasnum "
                            "ORDER BY a.TILA LIMIT 1), 0)) FROM (%2) h")
                 .arg(kInvoicesPlainSums, InvoicesPlainRows(QStringLiteral("1 = 1"), true)),
});

const bool kReport62 = AddReportCase({
    .name = "62 Asiakkaan laskut",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Asiaklasku>(); },
    .build = [](TDR3Raportti& report, ReportBenchData& data) { report.Build(data.WholePeriodFor(kInvoicesCustomer)); },
    .plain = QStringLiteral("SELECT COUNT(*), %1 FROM (%2) h")
                 .arg(kInvoicesPlainSums, InvoicesPlainRows(QStringLiteral("k.LaskuasID = %1").arg(kInvoicesCustomer))),
});

const bool kReport71 = AddReportCase({
    .name = "71 Myyjän laskut",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myyjalasku>(); },
    .build = [](TDR3Raportti& report,
                ReportBenchData& data) { report.Build(data.WholePeriodFor(kInvoicesSalesperson)); },
    .plain = QStringLiteral("SELECT COUNT(*), %1 FROM (%2) h")
                 .arg(kInvoicesPlainSums,
                      InvoicesPlainRows(QStringLiteral("k.MyyjaID = %1").arg(kInvoicesSalesperson), true)),
});

const bool kReport70 = AddReportCase({
    .name = "70 Myyjän asiakkaat",
    .make = [](ReportBenchData&) { return ReportOf<TDR3Myyjaasiakas>(); },
    .build = [](TDR3Raportti& report,
                ReportBenchData& data) { report.Build(data.WholePeriodFor(kInvoicesSalesperson)); },
    .plain = QStringLiteral("SELECT h.x_customer, MIN(h.Toimnimi), COUNT(*), %1 FROM (%2) h GROUP BY h.x_customer")
                 .arg(kInvoicesPlainSums,
                      InvoicesPlainRows(QStringLiteral("k.MyyjaID = %1").arg(kInvoicesSalesperson), true)),
});

} // namespace
