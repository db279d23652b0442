#pragma once

#include "data/reports/payables_at_date.h"
#include "reports/framework/report_at_date_window.h"

namespace orvel {

class TVEK1Database;

// The payables at a date (report 93, "Ostovelat per "): the purchase invoices
// unpaid at the end of the chosen day with the amount then open and its
// total, by supplier name or by invoice number; printed and exported as
// "Ostovelkaper.xls" with the total. The rows come from TDR3Ostovelkper.
class TUIR3Ostovelkper : public ReportAtDateWindow {
    Q_OBJECT
public:
    // older: the module of the purchase tables (null: module 3 of the session).
    explicit TUIR3Ostovelkper(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Ostovelkper* TableForm;
};

} // namespace orvel
