#pragma once

#include "data/reports/recycling_fees.h"
#include "reports/framework/report_window.h"

namespace orvel {

class TVEK1Database;

// The recycling fees of sales (report 105, "Kierrätysmaksut : "): per
// product the quantity sold on invoices of a period and the recycling fees
// charged on those rows. Its build: data/reports/recycling_fees.h.
class TUIR3Kiermaksu : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Kiermaksu(QWidget* owner, TVEK1Database* older = nullptr);

    // The data module, owned by the base.
    TDR3Kiermaksu* TableForm;

protected:
    // The print and the spreadsheet carry no subtitle.
    QString PrintSubtitle() const override { return {}; }
};

} // namespace orvel
