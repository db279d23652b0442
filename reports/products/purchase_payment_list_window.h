#pragma once

#include "data/reports/purchase_payment_list.h"
#include "reports/framework/report_choice_menu.h"
#include "reports/framework/report_window.h"

#include <memory>

namespace orvel {

// Larger than the example report (sales_report_window.h) for the account views of "&Näytä" and the order menu.

class TVEK1Database;

// The purchase payments list (report 89, "Ostolaskujen suoritusluettelo "):
// the payments of purchase invoices made in a period, with the amount paid,
// the cash discount and the account paid from, totalled under both amounts;
// the views of "&Näytä" keep the payments of one account and "&Lajittelu"
// orders them by voucher or by invoice number. It needs a from date to build,
// and it refuses a period whose payments are in two currencies. The rows come
// from TDR3Ostosuorluet.
class TUIR3Ostosuorluet : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the purchase tables (null: module 3 of the session).
    explicit TUIR3Ostosuorluet(QWidget* owner, TVEK1Database* older = nullptr);
    ~TUIR3Ostosuorluet() override;

    // A view of "&Näytä" (only on a finished build): 0 every payment, 1 to 6
    // the account codes 0 to 5.
    void ShowAccount(int view);
    // An order of "&Lajittelu" (only on a finished build): 0 by voucher, 1 by
    // own invoice number.
    void SortList(int order);

    TDR3Ostosuorluet* TableForm;
    std::unique_ptr<ReportChoiceMenu> MenuNayta;
    std::unique_ptr<ReportChoiceMenu> MenuLajittelu;

protected:
    // "&Muodosta": every payment in voucher order, then the build.
    void MenuTMuodostaClick() override;
    ReportCondition RowFilter() const override;
};

} // namespace orvel
