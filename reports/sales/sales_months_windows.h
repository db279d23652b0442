#pragma once

#include "data/reports/sales_months.h"
#include "reports/framework/month_report_window.h"

namespace orvel {

class TVEK1Database;

// The twelve-month sales reports, each month beside the same month a year
// earlier, with the margin per cent and the change from the year before:
// all sales (report 43, "Myynti 12 kk alv 0% "), one customer's (report 60,
// "Asiakkaan vuosimyynti ") and one salesperson's (report 69, "Myyjän myynti
// 12 kk alv 0% "). Their builds: data/reports/sales_months.h.
class TUIR3Myynvuosi : public MonthReportWindow {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myynvuosi(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Myynvuosi* TableForm;
};

class TUIR3Asiakmyynti : public MonthReportWindow {
    Q_OBJECT
public:
    explicit TUIR3Asiakmyynti(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Asiakmyynti* TableForm;
};

class TUIR3Myyjamyynti : public MonthReportWindow {
    Q_OBJECT
public:
    explicit TUIR3Myyjamyynti(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Myyjamyynti* TableForm;
};

} // namespace orvel
