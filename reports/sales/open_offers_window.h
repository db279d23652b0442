#pragma once

#include "data/reports/open_offers.h"
#include "reports/sales/party_invoice_windows.h"

class QCheckBox;

namespace orvel {

// Larger than the example report (sales_report_window.h) for the salesperson pick, the follow-up date choice and an
// export name that follows the salesperson.

// The spreadsheet name of the open offers of a salesperson: "TarjousAvoin",
// the salesperson's code made safe as a file-name part (nothing without a
// salesperson), ".xls". Each salesperson's export has its own file.
QString OpenOffersExportName(const QString& staffCode);

// The open offers (report 112, "Avoimet tarjoukset : "): every open offer,
// or those of the salesperson picked, within the period on the offer date,
// or on the follow-up date while "Käytä seurantapäivää" is ticked; rows in
// the order of that date. Neither a salesperson nor a period is needed to
// build. Printed with the total of "Tarjoussumma" and "Myyjä : " and the
// salesperson's name as subtitle.
class TUIR3TarjousAvoimet : public PartyInvoicesWindow {
    Q_OBJECT
public:
    explicit TUIR3TarjousAvoimet(QWidget* owner);

    // ViewNimi shows the salesperson's name; the export name follows the
    // salesperson's code.
    void ShowCriteria() override;

    TDR3TarjousAvoimet* TableForm;
    QCheckBox* CBSeurantapaiva;

protected:
    bool CanBuild() override { return true; }
    QString PartyName(std::int32_t id) const override;
    // The caption of ReportCaption::ForPeriod, the build on the date the
    // check box chooses, the rows sorted by it.
    void BuildReport() override;
    QString PrintSubtitle() const override { return SalespersonSubtitle(); }
    // Releasing the mouse on the check box rebuilds while the grid is shown;
    // toggling it with the keyboard waits for the next build.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvel
