#pragma once

#include "sales/receivables/receivables_runs.h"
#include "sales_windows/stagelists/stage_list_window.h"

#include <memory>

class QAction;

namespace orvel {

// "Maksetut" (window 22): the invoices of the paid stage (MAKSETUT, state
// 210) closed by payments, credited invoices with their credit notes, and
// invoices moved here by hand, with the current one's product rows and
// parties. Selected invoices are printed again (delivery note, invoice or
// cash invoice); the current one's payments received are shown, and the
// hidden "Siirrä myynsaat" (Shift+Ctrl+F9) moves it back to receivables.
class TLPxMaksetut : public TLPxMyynkeytS {
    Q_OBJECT
public:
    TLPxMaksetut(QWidget* owner, TVEK1Database* database);
    ~TLPxMaksetut() override;

    void SearchByCode() override { SearchByInvoiceNo(); }
    void SearchByName() override { SearchByDeliveryName(); }
    // F8 belongs to "T&ulostusvalinta"; the list itself is not printed.
    void PrintList() override {}

    // The print run over the selected rows: kind 1 delivery note, 2 invoice,
    // 3 cash invoice; destination 0 printer, 1 preview, 2 electronic. What
    // could not be printed stays selected.
    void PrintSelected(int kind, int destination);
    ReceivablesRuns& Runs() { return *runs_; }
    // Replaces the print controller (tests).
    void SetPrinter(ReceivablesPrinter* printer);

    void MenuTTulvalClick();
    void MenuTSahkoinenClick();
    void MenuPSiirsaatClick();

    QAction* MenuTTulval;
    QAction* MenuTSahkoinen;
    QAction* MenuPSiirsaat;
    QAction* TBTulval;

protected:
    void PrepareTable(const QString& aliasName) override;

private:
    std::unique_ptr<ReceivablesRuns> runs_;
    std::unique_ptr<ReceivablesPrinter> ownPrinter_;
    ReceivablesPrinter* printer_ = nullptr;
};

// Registers the paid-invoices window for the main menu.
void InitPaidInvoicesWindow();

} // namespace orvel
