#pragma once

#include "data/reports/product_customers.h"
#include "reports/framework/report_window.h"

#include <vector>

class QAction;

namespace orvel {

// Larger than the example report (sales_report_window.h) for the row and sort prompt and the columns a summed line
// hides.

class TVEK1Database;

// The customers of one product (report 56, "Tuotteen asiakkaat "): who bought
// the product on the open and paid invoices of a period of invoice dates (no
// period: every invoice), one line per invoice row or one per delivery
// customer with the average price. "&Lajittelu" chooses both and the order.
// The caption never changes. Its build: data/reports/product_customers.h.
class TUIR3Tuoteasiakas : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Tuoteasiakas(QWidget* owner, TVEK1Database* older = nullptr);

    // The summed lines show "Keskihinta" over the price and leave out the
    // discount, the net price, the currency and the invoice's number and date.
    void ShowResults() override;

    // The ReportSort code of the sort choice.
    int SortCode() const override;

    // The data module, owned by the base.
    TDR3Tuoteasiakas* TableForm;
    // 0 itemised, 1 summed.
    int RowChoice = 0;
    // 0 by customer, 1 by invoice date, 2 by invoice number.
    int SortChoice = 0;
    QAction* MenuL;

protected:
    void BuildReport() override;

    // The sort prompt: a new row choice rebuilds, a new order alone re-sorts.
    void MenuLClick();

private:
    // The row choice the grid's columns were made for; -1 none yet.
    int columnsFor_ = -1;
};

// The report's columns for the itemised or the summed lines.
std::vector<ReportColumn> ProductCustomerColumns(bool summed);

} // namespace orvel
