#pragma once

#include "data/reports/order_backlog_rows.h"
#include "reports/framework/report_window.h"

class QAction;

namespace orvel {

// Larger than the example report (sales_report_window.h) for three reports (48, 63 and 72), their shared base with the
// stage, row and sort prompt, and the columns a summed row choice hides.

class TVEK1Database;

// What the order backlogs by product rows share (reports 48, 63 and 72): the
// rows of the open orders whose delivery date lies in the period, with the
// stages, the row choice and the sort chosen in the dialog "&Lajittelu"
// (TUIP3TilkanLaj). A summed row choice titles "Bruttohinta" as
// "Keskihinta" and hides the discount, net price, currency, list and date
// columns. The product number and name columns share 334 pixels as
// ProductNumberLength says.
class OrderBacklogRowsWindow : public TVEK3Rapoform {
    Q_OBJECT
public:
    // The window's choices: every stage before invoicing but LASKUTUS, stock
    // rows itemised, by product number.
    OrderStageMask StageMask = kStageLahelupa | kStageJalktoim | kStageLasklupa;
    ProductRowChoice RowChoice = ProductRowChoice::StockItemised;
    int SortItem = 0;

    TDR3Myyntlktuote* TableForm = nullptr;
    // "&Lajittelu": MenuLajit (48, 72) or MenuVLajit in "&Valitse" (63).
    QAction* MenuLajit = nullptr;

    // The columns titled and shown for the row choice, the product columns'
    // widths, the grid shown when the work table is ready.
    void ShowResults() override;

protected:
    explicit OrderBacklogRowsWindow(QWidget* owner) : TVEK3Rapoform(owner) {}
    // After DeclareReport: the "&Lajittelu" command, in "&Valitse" when
    // inChooseMenu, else in the menu bar.
    void AddSortCommand(const char* name, bool inChooseMenu);

    // The dialog preset from the choices; after "OK" they are kept, and the
    // work table is sorted again when only the sort changed, else the report
    // is built (a period needed).
    void MenuLajitClick();
    // The sort item's order (product number, name, delivery date, list).
    void ApplySortChoice();
    // A period is enough; without a party the party's id 0 is used.
    bool CanBuild() override { return HasDateRange() == 1; }
    void BuildReport() override;
    // The key rows read: the period, and the party of 63 and 72.
    virtual BacklogSelection Selection() const;
};

// Report 48, "Tilauskanta tuotteittain : ", over all customers.
class TUIR3Myyntlktuote : public OrderBacklogRowsWindow {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myyntlktuote(QWidget* owner, TVEK1Database* older = nullptr);
};

// Report 63, "Asiakkaan tilauskanta : ", for the customer picked: the orders
// delivered to a customer whose invoices go to another party, else those
// invoiced to it. A pick builds the report (when a period is set).
class TUIR3Asiaktilkan : public OrderBacklogRowsWindow {
    Q_OBJECT
public:
    explicit TUIR3Asiaktilkan(QWidget* owner, TVEK1Database* older = nullptr);

    // ViewNimi shows the customer's name.
    void ShowCriteria() override;

protected:
    BacklogSelection Selection() const override;
    void PickAccepted(int code) override;
};

// Report 72, "Myyjän tilauskanta : ", for the salesperson picked.
class TUIR3Myyjatilkan : public OrderBacklogRowsWindow {
    Q_OBJECT
public:
    explicit TUIR3Myyjatilkan(QWidget* owner, TVEK1Database* older = nullptr);

    // ViewNimi shows the salesperson's full name.
    void ShowCriteria() override;

protected:
    BacklogSelection Selection() const override;
};

} // namespace orvel
