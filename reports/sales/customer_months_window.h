#pragma once

#include "data/reports/sales_months.h"
#include "parties/customers/customer_ledger_hook.h"
#include "reports/framework/report_window.h"

#include <QDate>

class QLineEdit;

namespace orvel {

class DO3Sidosdet;
class TVEK1Database;

// Report 201, "Asiakkaan vuosimyynti ": one customer's sales without VAT in
// the current month and the twelve before it. It has no criteria of its own:
// the customer list opens it and shows it the current customer
// (ShowForCustomer) at once and whenever its current row changes; "&Muodosta"
// does nothing here. Its build: data/reports/sales_months.h.
class TUIR3Asiakmyyn12 : public TVEK3Rapoform, public CustomerLedgerWindow {
    Q_OBJECT
public:
    explicit TUIR3Asiakmyyn12(QWidget* owner, TVEK1Database* older = nullptr);

    // ViewNimi shows the customer's name and the view is built for it; the
    // caller keeps the customer.
    void ShowForCustomer(const DO3Sidosdet& customer);
    void ShowCustomer(DO3Asiakas* customer) override;

    TDR3Asiakmyyn12* TableForm;
    QLineEdit* ViewNimi;
    // The day whose month ends the view; null: today.
    QDate Today;

protected:
    void ShowCriteria() override {}
    // The base's, then the current month (the last row) made current.
    void ShowResults() override;
    bool CanBuild() override { return building_; }
    void BuildReport() override;
    QString PrintSubtitle() const override;

private:
    bool building_ = false;
    std::int32_t partyId_ = 0;
    std::int32_t invoicingPartyId_ = 0;
};

} // namespace orvel
