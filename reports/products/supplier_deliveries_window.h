#pragma once

#include "data/reports/supplier_deliveries.h"
#include "reports/framework/report_window.h"

class QAction;

namespace orvel {

// Larger than the example report (sales_report_window.h) for the row and sort prompt and the product columns' widths.

class TVEK1Database;

// Report 103, "Toimittajan avoimet toimitukset : ": what one supplier still
// has to deliver, a line per purchase row or per product. The period filters
// the built lines by their delivery date: a new period only refilters. Its
// build: data/reports/supplier_deliveries.h.
class TUIR3Toimtilkan : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Toimtilkan(QWidget* owner, TVEK1Database* older = nullptr);

    // The ReportSort code of the sort choice.
    int SortCode() const override;

    // The base's, then the product columns' widths by the product-number length.
    void ShowResults() override;

    // "&Lajittelu": the dialog preset from the window's choices; after OK,
    // while the grid is shown, a changed row choice rebuilds, else a changed
    // sort re-sorts.
    void MenuLajitteluClick();

    TDR3Toimtilkan* TableForm;
    // 0 "Varastotuotteet" .. 3 "Kaikki tuoterivit yht.".
    int RowChoice = 0;
    // 2 "Toimituspäivän mukaan".
    int SortChoice = 2;

    QAction* MenuLajittelu;

protected:
    void BuildReport() override;
    // The period on the lines' delivery dates.
    ReportCondition RowFilter() const override;
    // The period prompt; a built report is refiltered, not rebuilt.
    void MenuVAikavaliClick() override;
};

} // namespace orvel
