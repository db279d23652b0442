#pragma once

#include "data/reports/sales_invoice_list.h"
#include "reports/framework/report_window.h"

#include <cstdint>
#include <memory>

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;

namespace orvel {

// Larger than the example report (sales_report_window.h) for the selection of the invoices handed over, the
// transfer file, the removal of the sent marks and a print and export that need the run's number.

class TVEK1Database;

// The factoring list (report window 109, "Factoring aineisto "): the domestic
// charge invoices of a period, open and paid, from which the user selects
// those handed to the factoring company. "Muodosta &KRFL aineisto" writes
// their transfer file (CBUS3Factoring) and leaves the sent invoices listed;
// ViewSiirtoluettelo shows the run's number, which the print and the export
// "Factoringaineisto.xls" require and carry. "&Poista FE merkintä" takes the
// sent marks of the listed invoices off again.
class TUIR3Factoring : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Factoring(QWidget* owner, TVEK1Database* older = nullptr);

    // The base's, then the selection commands on while rows are shown.
    void ShowResults() override;

    // The run number shown (0 for none).
    std::int32_t TransferNumber() const { return transferNumber_; }

    // The data module, owned by the base.
    TDR3Factoring* TableForm;
    QLineEdit* ViewSiirtoluettelo;
    QAction* MenuTKrfl;
    QMenu* MenuMuokkaa;
    QAction* MenuMPoistaFE;
    QAction* MenuVValinta;
    QAction* MenuVValkaikki;
    QAction* MenuVValpois;
    QAction* MenuVPoiskaikki;

protected:
    ReportCondition RowFilter() const override;
    void MenuTMuodostaClick() override;
    QString PrintSubtitle() const override;
    // Both refuse with error 57 until a transfer was made.
    void PrintReport(GridPrintMode mode) override;
    void MenuTSahkoinenClick() override;
    // Space toggles the current row's selection.
    bool FormKeyDown(QKeyEvent* key) override;

    // "Muodosta &KRFL aineisto" over the selected rows, in list order.
    void MenuTKrflClick();
    // "&Poista FE merkintä" over every listed row, without asking.
    void MenuMPoistaFEClick();

private:
    void SetTransferNumber(std::int32_t number);
    void EnableSelection(bool on);
    bool ListShown() const;

    TVEK1Database* older_;
    std::int32_t transferNumber_ = 0;
};

} // namespace orvel
