#pragma once

#include "data/reports/product_order_comparison.h"
#include "reports/framework/report_window.h"

namespace orvel {

class TVEK1Database;

// Report 54, "Tuotteen tilausvertailu ": the rows of one product in open
// sales orders, the arrival list and open purchase orders by delivery date,
// with the projected stock after each. The period only limits the rows
// shown; the stock counts every earlier row. Its build:
// data/reports/product_order_comparison.h.
class TUIR3Tuotetilver : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Tuotetilver(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Tuotetilver* TableForm;

protected:
    // The period on the rows' delivery dates, which the build applied.
    ReportCondition RowFilter() const override;
};

} // namespace orvel
