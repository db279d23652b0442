#pragma once

#include "data/reports/payment_behaviour.h"
#include "parties/customers/customer_ledger_hook.h"
#include "reports/framework/report_window.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class QToolButton;

namespace orvel {

// Larger than the example report (sales_report_window.h) for the customer pick shows a display name other than its key,
// and the window is also opened for another window's customer with its commands hidden.

class DO3Sidosdet;
class TVEK1Database;

// Report 67, "Asiakkaan maksukäyttäytyminen : ": how one customer has paid,
// one row per payment of a period of payment dates with the days it came
// before (+) or after (-) the due date, and their average in the footer.
// From the main menu (full 1) the customer and the period are chosen here;
// the customer list and the sales order window open it with full 0 for their
// customer (ShowForCustomer), without the build command, the "&Valitse" menu
// and the customer button, but with the period button. It builds with or
// without a customer (id 0: the payments stored without one). Its build:
// data/reports/payment_behaviour.h.
class TUIR3Asiakmakayt : public TVEK3Rapoform, public CustomerLedgerWindow {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    TUIR3Asiakmakayt(QWidget* owner, int full, TVEK1Database* older = nullptr);

    // The customer (the caller keeps its own) into ViewNimi, then a build.
    void ShowForCustomer(const DO3Sidosdet& customer);
    void ShowCustomer(DO3Asiakas* customer) override;
    // The base's caption and dates; ViewNimi the customer's display name.
    void ShowCriteria() override;

    TDR3Asiakmakayt* TableForm;
    QLineEdit* ViewNimi;
    QToolButton* SBAsiakas;

protected:
    // Every build counts, whether a customer is chosen or not.
    bool CanBuild() override { return true; }
    void BuildReport() override;
    // A customer chosen in the picker builds at once.
    void PickAccepted(int code) override;
    // The picker closed: the grid frame takes the focus.
    void ChildClosed(int code) override;

private:
    std::int64_t builds_ = 0;
    // The chosen customer's display name (FormatPartyName).
    QString customerName_;
};

} // namespace orvel
