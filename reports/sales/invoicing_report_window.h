#pragma once

#include "data/reports/invoicing_report.h"
#include "reports/framework/report_window.h"

namespace orvel {

class TVEK1Database;

// The invoicing report (report 45, "Laskutusraportti : "): the open and paid
// invoices of a period by invoice date with their sum without VAT, margin,
// margin per cent without the freight and the freight, narrowed to a range of
// customer groups; the freight total shows in the footer only. The twin of
// the sales report, with the same extra command.
class TUIR3Myynlaskutus : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myynlaskutus(QWidget* owner, TVEK1Database* older = nullptr);

    // The data module, owned by the base.
    TDR3Myynlaskutus* TableForm;
    QAction* MenuTLaaja;

protected:
    // "&Laaja myyntiraportti": the sales rows of the invoices shown, as CSV.
    void MenuTLaajaClick();
};

} // namespace orvel
