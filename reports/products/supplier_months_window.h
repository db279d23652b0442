#pragma once

#include "data/reports/supplier_months.h"
#include "reports/framework/month_report_window.h"

namespace orvel {

class TVEK1Database;

// Report 104, "Ostot toimittajalta alkaen ": the purchases from a supplier
// without VAT by month for twelve months, beside the same months a year
// earlier, and the change in per cent. It builds without a supplier too (the
// key rows of supplier 0). Its build: data/reports/supplier_months.h.
class TUIR3Toimosto : public MonthReportWindow {
    Q_OBJECT
public:
    explicit TUIR3Toimosto(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Toimosto* TableForm;

protected:
    // A start date is enough.
    bool CanBuild() override { return DateFrom != 0; }
};

} // namespace orvel
