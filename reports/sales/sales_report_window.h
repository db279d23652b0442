#pragma once

#include "data/reports/sales_report.h"
#include "reports/framework/report_window.h"

#include <vector>

namespace orvel {

class TVEK1Database;

// The columns the sales report and its twin, the invoicing report, share:
// the document's number column and its date under dateCaption, then the
// salesperson, the customer's number and name, the sum and the margin
// (totalled, and printed under columns 6 and 7), the margin per cent and the
// currency.
std::vector<ReportColumn> SalesDocumentColumns(const ReportColumn& number, const char* dateCaption);

// The sales report (report 46, "Myyntiraportti : "): the sales documents of
// a period with their sum without VAT, margin and margin per cent, narrowed
// to a range of customer groups.
//
// This is the example a new report copies: adding a report means a data
// file with its statements (data/reports/sales_report.cpp: a TDR3Raportti
// whose Build fills the work table with one INSERT ... SELECT through
// ReportInsert, every value bound) and a window file with its declaration
// (the .cpp beside this one: number, texts, criteria and one column table).
// The base makes everything else of it; this window adds only its extra
// command. Its tests: the build in tests/data (test_data), the window in
// tests/reports (test_reports).
class TUIR3Myynmyynti : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myynmyynti(QWidget* owner, TVEK1Database* older = nullptr);

    // The data module, owned by the base.
    TDR3Myynmyynti* TableForm;
    QAction* MenuTLaaja;

protected:
    // "&Laaja myyntiraportti": the sales rows of the documents shown, as CSV.
    void MenuTLaajaClick();
};

} // namespace orvel
