#pragma once

#include "data/reports/product_months.h"
#include "reports/framework/month_report_window.h"

class QAction;

namespace orvel {

class TVEK1Database;

// The twelve-month sales of one product (report 50, "Tuotteen myynti 12 kk
// alv 0 % alkaen päivästä ", with quantities) and of one product group
// (report 57, "Tuoteryhmän vuosimyynti alv 0 % ", with the change of the
// margin), each month beside the same month a year earlier. Their builds:
// data/reports/product_months.h.
class TUIR3Tuotemyynti : public MonthReportWindow {
    Q_OBJECT
public:
    explicit TUIR3Tuotemyynti(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Tuotemyynti* TableForm;
};

class TUIR3Tuoteryhmyy : public MonthReportWindow {
    Q_OBJECT
public:
    explicit TUIR3Tuoteryhmyy(QWidget* owner, TVEK1Database* older = nullptr);

    // "Tulosta &kaikista ryhmistä": every product group in Ryhmaindex order
    // built and printed straight to the printer (every_product_group.h);
    // nothing without a start date. The window then shows the last group.
    void MenuTTulKaikClick();

    TDR3Tuoteryhmyy* TableForm;
    QAction* MenuTTulKaik;

private:
    TVEK1Database* older_;
};

} // namespace orvel
