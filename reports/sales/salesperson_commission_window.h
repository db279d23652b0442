#pragma once

#include "data/reports/salesperson_commission.h"
#include "reports/sales/party_invoice_windows.h"

namespace orvel {

class TVEK1Database;

// The commission of a salesperson (report 42, "Myyjän provisiolaskenta "):
// the sales rows of the salesperson's invoices in the period, with the per
// cent and the commission of each; the sum and the commission totalled in the
// footer and printed under columns 6 and 7, in 8-point type. Builds once a
// salesperson is chosen, with or without a period; the period applies to the
// invoice date or, for a salesperson paid by paid invoices, to the date they
// were paid.
class TUIR3Myyjaprov : public PartyInvoicesWindow {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myyjaprov(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Myyjaprov* TableForm;

protected:
    QString PartyName(std::int32_t id) const override;
    // The criteria are shown again before each build.
    void BuildReport() override;
    // The picker closed: the grid gets the focus when the report is built.
    void ChildClosed(int) override;
};

} // namespace orvel
