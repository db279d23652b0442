#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace orvel {

class TDR3Raportti;
class TVEK1Database;

// The extended sales report: one semicolon-separated line per sales row of
// every document that the work table shows (in its order, under its filter),
// with the document's header, customers' groups and last payment date, into
// "<work directory>/Myynti_Laaja_Csv_<yyyyMMdd_hhmmss>.csv".
//
// Errors of the table store and of the file pass out to the caller.
class TFR3KavrinExcel : public QObject {
public:
    // database null: the session's report module (3); workDirectory empty:
    // the WorkDirectory setting.
    explicit TFR3KavrinExcel(QObject* owner = nullptr, TVEK1Database* database = nullptr,
                             QString workDirectory = QString());

    // Both export the rows of a work table whose LISTA holds the list numbers
    // of sales documents; they return the file written.
    QString ExportSalesReport(TDR3Raportti& report) { return Export(report); }
    QString ExportInvoicingReport(TDR3Raportti& report) { return Export(report); }
    QString Export(TDR3Raportti& report);

    // The time that names the file (tests fix it).
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

private:
    TVEK1Database* database_;
    QString workDirectory_;
};

// The recipe breakdown: one line per component of every recipe, into
// "<work directory>/Reseptierittely.csv", replaced each time.
class TFR3Reserittely : public QObject {
public:
    explicit TFR3Reserittely(QObject* owner = nullptr, TVEK1Database* database = nullptr,
                             QString workDirectory = QString());
    // Returns the file written.
    QString ExportRecipeBreakdown();

private:
    TVEK1Database* database_;
    QString workDirectory_;
};

} // namespace orvel
