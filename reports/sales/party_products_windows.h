#pragma once

#include "data/reports/party_products.h"
#include "reports/sales/product_group_sales_windows.h"

class QAction;

namespace orvel {

// Larger than the example report (sales_report_window.h) for two reports (64 and 73), the columns of each row choice
// and the sort prompt that rebuilds or resorts.

class TVEK1Database;

// The products of a customer (report 64, "Asiakkaan tuotteet : "): every
// invoice row or one line per product, as the row choice of "&Lajittelu"
// says, in the order of its sort choice. The summed choices title the fifth
// column "Keskihinta" and leave out the discount, the net price, the invoice
// number and the invoice date.
class TUIR3Asiaktuote : public PartySalesWindow {
    Q_OBJECT
public:
    explicit TUIR3Asiaktuote(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Asiaktuote* TableForm;
    QAction* MenuL;
    // The items of the prompt's two groups; both outlive the builds.
    ProductRowChoice RowChoice = ProductRowChoice::StockItemised;
    int SortChoice = 0;

    // The columns as the row choice shows them.
    static std::vector<ReportColumn> ColumnsFor(ProductRowChoice choice);
    int SortCode() const override { return CustomerProductsSortCode(SortChoice); }

protected:
    void BuildReport() override;
    // The columns follow the row choice of the build.
    void ShowResults() override;
    // The prompt "Lajittelu" without its stage box; on OK a new row choice
    // rebuilds and a new sort alone re-sorts, while the grid is shown.
    void MenuLClick();

private:
    ProductRowChoice shownChoice_ = ProductRowChoice::StockItemised;
};

// The products of a salesperson (report 73, "Myyjän tuotteet alv 0 % "):
// one line per product with its quantity, net sales and average price.
class TUIR3Myyjatuote : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Myyjatuote(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Myyjatuote* TableForm;

    // The caption of ReportCaption::ForDates; ViewNimi shows the
    // salesperson's name.
    void ShowCriteria() override;

protected:
    bool CanBuild() override;
    // The caption is refreshed before each build.
    void BuildReport() override;
    void ChildClosed(int) override;
};

} // namespace orvel
