#pragma once

#include "data/reports/sales_receivables_at_date.h"
#include "reports/framework/report_at_date_window.h"

namespace orvel {

class TVEK1Database;

// The sales receivables at a date (report 77, "Myyntisaatavat per "): the
// invoices open at the end of the chosen day with the amount then open and
// its total, by customer name or by invoice number. The print totals the
// amount; the spreadsheet "Myynsaatper.xls" carries no total. The rows come
// from TDR3Myynsaatper.
class TUIR3Myynsaatper : public ReportAtDateWindow {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myynsaatper(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Myynsaatper* TableForm;

protected:
    std::array<int, 6> ExportTotalColumns() const override { return {}; }
};

} // namespace orvel
