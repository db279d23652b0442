#pragma once

#include "data/reports/order_backlog_orders.h"
#include "reports/framework/report_choice_menu.h"
#include "reports/framework/report_window.h"

#include <memory>

class QAction;

namespace orvel {

class TVEK1Database;

// The order backlog by order (report 47, "Tilauskanta tilauksittain : "):
// the open sales orders whose delivery date lies in the period, one row per
// order, from the stages chosen in "&Sisällytettävät listat" (at first every
// stage before invoicing, LASKUTUS left out). Sorted by list number or by
// delivery date ("&Lajittelu"); the sum and the margin are totalled and
// printed under columns 4 and 5, the footer's "Kate %" is the per cent of
// the two totals.
class TUIR3Myyntlktilaus : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myyntlktilaus(QWidget* owner, TVEK1Database* older = nullptr);
    ~TUIR3Myyntlktilaus() override;

    // The data module, owned by the base; its StageMask holds the window's
    // four stage flags.
    TDR3Myyntlktilaus* TableForm;
    QAction* MenuVSislista;
    std::unique_ptr<ReportChoiceMenu> MenuLajittelu;

protected:
    // The stage dialog preset from the flags; after "OK" the flags are kept
    // and, when one of them changed, the report is built (a period needed).
    void MenuVSislistaClick();
    // Sort item 0 "&Listan mukaan" (list number), 1 "&Toim.päivän mukaan"
    // (delivery date): whatever the work table holds is sorted again.
    void SortChosen(int item);
    // The build, then the sort the menu's mark says.
    void BuildReport() override;
};

} // namespace orvel
