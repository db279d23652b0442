#pragma once

#include "data/reports/order_backlog_choices.h"
#include "data/reports/product_backlog.h"
#include "reports/framework/report_column_state.h"
#include "reports/framework/report_window.h"

#include <vector>

class QAction;

namespace orvel {

// Larger than the example report (sales_report_window.h) for two reports (the product and the product group) with the
// stage, row and sort prompt and their picks.

class TUIP3OrderBacklogPrompt;
class TVEK1Database;

// What the two order-backlog windows of a product and of a product group
// share: the stage mask, the row choice (0 a line per row, 1 summed) and the
// sort choice of the "&Lajittelu" dialog, the optional period of delivery
// dates, the caption that never changes and the columns that follow the row
// choice. Their builds: data/reports/product_backlog.h.
class ProductBacklogWindow : public TVEK3Rapoform {
    Q_OBJECT
public:
    // The ReportSort code of the sort choice.
    int SortCode() const override;

    // The base's, then the columns of the row choice when the report is ready.
    void ShowResults() override;

    // "&Lajittelu": the dialog preset from the window's choices; after OK a
    // changed stage mask or row choice rebuilds, else a changed sort re-sorts.
    void MenuLClick();

    int RowChoice = 0;
    int SortChoice = 0;
    OrderStageMask StageMask = kStageLahelupa | kStageJalktoim | kStageLasklupa;

    QAction* MenuL;

protected:
    ProductBacklogWindow(QWidget* owner, BacklogSortList sortList);

    // The module's build with the window's choices, then the sort.
    void BuildReport() override;

    // Relabels the dialog before it is shown (report 116).
    virtual void PreparePrompt(TUIP3OrderBacklogPrompt&) {}
    // The choices read back from the dialog; the product group's summed lines
    // sort by product number.
    virtual int AcceptedSortChoice(int rowChoice, int sortChoice) const {
        (void)rowChoice;
        return sortChoice;
    }
    // The report's own column states after the shared ones (the product
    // columns of report 116), for the row choice.
    virtual void AddColumnStates(std::vector<ReportColumnState>& states, bool summed) const {
        (void)states;
        (void)summed;
    }

    ProductBacklogReport* Backlog = nullptr;

private:
    BacklogSortList sortList_;
};

// Report 53, "Tuotteen tilauskanta ": the open order rows of one product, a
// line per row or per delivery customer.
class TUIR3Tuotetilkan : public ProductBacklogWindow {
    Q_OBJECT
public:
    explicit TUIR3Tuotetilkan(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Tuotetilkan* TableForm;
};

// Report 116, "Tuoteryhmän tilauskanta ": the open order rows of one product
// group (matched by its code exactly, letter case included), a line per row or
// per product.
class TUIR3Tuoteryhtilkan : public ProductBacklogWindow {
    Q_OBJECT
public:
    explicit TUIR3Tuoteryhtilkan(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Tuoteryhtilkan* TableForm;

protected:
    void PreparePrompt(TUIP3OrderBacklogPrompt& prompt) override;
    int AcceptedSortChoice(int rowChoice, int sortChoice) const override;
    // The customer hidden on summed lines; the product number and name share
    // 334 pixels by the product-number length.
    void AddColumnStates(std::vector<ReportColumnState>& states, bool summed) const override;
};

} // namespace orvel
