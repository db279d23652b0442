#pragma once

#include "sales/receivables/receivables_runs.h"
#include "sales_windows/stagelists/stage_list_window.h"
#include "shell/dialogs/ok_dialog.h"

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvel {

class DecimalSpinBox;
class NumberEdit;
class TRadioGroup;

// "Valitse tulostus" of a reminder: paper (0) or electronic (2), each
// closing the dialog with OK.
class TUIP3TulvalSa : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3TulvalSa(QWidget* owner);
    int Choice() const { return choice_; }

private:
    int choice_ = 0;
};

// "Muistutuslaskun tulostus": the customer, the earlier reminders, the
// reminder text, whether a fee is added and the fee (euros).
class TUIP3Huomlask : public TVEK3OK {
    Q_OBJECT
public:
    // The fee is proposed from the fee setting times the reminder's ordinal.
    TUIP3Huomlask(QWidget* owner, int earlierReminders);
    // Shows the invoice and the run's choice; Choice() reads the answers back.
    void SetInvoice(const QString& customer, const ReminderChoice& choice);
    ReminderChoice Choice() const;

    QLineEdit* ViewAsiakas;
    QLineEdit* ViewHuomautuksia;
    TRadioGroup* RGMuistutus;
    QCheckBox* CBHuommaksu;
    NumberEdit* NumMaksu;
};

// "Myyntisaatavat" (window 20): the open invoices of receivables, with their
// total, views by due date, period, customer and date, the print and
// reminder runs, returning to invoicing, crediting and moving to paid.
class TLPxMyynsaat : public TLPxMyynkeytG {
    Q_OBJECT
public:
    TLPxMyynsaat(QWidget* owner, TVEK1Database* database);
    ~TLPxMyynsaat() override;

    // The payment editor's pick mode: one row, accepted with pick id 20.
    void SetPickerMode();
    // The current row without a lock; 0 when read.
    int ReadCurrentKey(SalesKeyRecord* out);
    // The print or reminder run over the selected rows.
    void PrintSelected(int kind, int destination, bool reminder);
    ReceivablesRuns& Runs() { return *runs_; }
    // Replaces the print controller (tests).
    void SetPrinter(ReceivablesPrinter* printer);
    // Answers the reminder dialog instead of showing it (tests).
    ReminderQuestion ReminderAnswer;

    void SearchByCode() override { SearchByInvoiceNo(); }
    void SearchByName() override {}
    void PrintList() override { MenuTTulvalClick(); }

    void MenuTTulvalClick();
    void MenuTSahkoinenClick();
    void MenuTPalautaClick();
    void MenuTMaksmuisClick();
    void MenuTHyvitysClick();
    void MenuNKaikkiClick();
    void MenuNEraanClick();
    void MenuNAikavaliClick();
    void MenuNAsmyynsaatClick();
    void MenuNMyynperClick();
    void MenuPSiirmaksClick();
    void UpdateTotal();

    QString BaseCaption;
    QAction* MenuTTulval;
    QAction* MenuTSahkoinen;
    QAction* MenuTPalauta;
    QAction* MenuTMaksmuis;
    QAction* MenuTHyvitys;
    QAction* MenuTEsikatmyyn;
    QAction* MenuTTulostamyyn;
    QAction* MenuNKaikki;
    QAction* MenuNEraan;
    QAction* MenuNAikavali;
    QAction* MenuNAsmyynsaat;
    QAction* MenuNMyynper;
    QAction* MenuPSiirmaks;
    QLabel* LblValuutta;
    DecimalSpinBox* ViewMyynsaat;

protected:
    void PrepareTable(const QString& aliasName) override;
    // "&Esikatselu myyntisaatavat" and "&Tulosta myyntisaatavat": the grid with its total.
    void MenuTTulostaClick(QAction* sender) override { PrintWithTotals(sender, QString()); }

private:
    void CheckView(QAction* view);
    void SwitchToAll();
    void RunOverSelection(const std::function<int(ReceivableSelection&)>& run);
    bool AskReminder(const SalesKeyRecord& key, ReminderChoice& choice);

    std::unique_ptr<ReceivablesRuns> runs_;
    std::unique_ptr<ReceivablesPrinter> ownPrinter_;
    ReceivablesPrinter* printer_ = nullptr;
};

class OrderSaveServices;

// The print controller of sales documents as the receivables runs print.
std::unique_ptr<ReceivablesPrinter> MakeReceivablesPrinter(QWidget* owner);
// The credit note saved as the order window saves it into the paid stage,
// numbers from services (null: the program's own).
CreditNoteSave MakeCreditNoteSave(TVEK1Database* older, OrderSaveServices* services = nullptr);

// The receivables window, the customer statement and the customer's invoices,
// registered once at start-up.
void InitReceivablesWindows();

} // namespace orvel
