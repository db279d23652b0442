#pragma once

#include "data/reports/sales_payment_list.h"
#include "reports/framework/report_choice_menu.h"
#include "reports/framework/report_window.h"

#include <memory>

namespace orvel {

class TVEK1Database;

// The sales payments list (report 25, "Myyntilaskujen suoritusluettelo : "):
// the payments received that were booked in a period, with the amount paid
// and its parts and the account paid to, totalled under six columns; the
// views of "&Näytä" keep the payments of one account. The rows come from
// TDR3Myynsuorluet.
class TUIR3Myynsuorluet : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myynsuorluet(QWidget* owner, TVEK1Database* older = nullptr);
    ~TUIR3Myynsuorluet() override;

    // Every payment again: caption title + "Kaikki", "&Kaikki" checked.
    void ShowAll();
    // A view of "&Näytä": 0 every payment, 1 to 7 the account codes 0 to 6.
    void ShowAccount(int view);

    TDR3Myynsuorluet* TableForm;
    std::unique_ptr<ReportChoiceMenu> MenuNayta;

protected:
    // "&Muodosta": "Kaikki", then the build.
    void MenuTMuodostaClick() override;
    // The account of the view checked.
    ReportCondition RowFilter() const override;
};

} // namespace orvel
