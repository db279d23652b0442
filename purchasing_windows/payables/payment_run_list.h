#pragma once

#include "purchasing_windows/payables/payment_editor.h"
#include "shell/lists/table_list_form.h"

#include <cstdint>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QSplitter;

namespace orvel {

class CBUS3Ostolama;
class TDV3Ostolama;
class TVEK1Database;

// "Ostolaskujen suoritus" (window 86): the purchase invoices chosen for the
// next payment run (OSTOLAMA) with the current row's amounts beside the grid
// and the total paid in the grid's footer. Payments are planned in
// TUIE3Ostolama; "&Maksata laskut" runs the payment run with a credit-transfer
// file, "Maksata muut laskut" without one.
class TUIL3Ostolama : public TVEK3Tablelist {
    Q_OBJECT
public:
    // picker: the payables list the editor picks invoices from; older: the
    // older store's module of the payables (module 4 of the session when null).
    explicit TUIL3Ostolama(QWidget* owner, PayablesPicker picker = {}, TVEK1Database* older = nullptr);
    ~TUIL3Ostolama() override;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }
    int SaveEditor() override;
    void DeleteCurrent() override;
    void OpenTable() override;

    // The total paid of every row into the footer; redraw 1 paints it again.
    void UpdateTotal(int redraw = 1);
    // The current row's amounts beside the grid, the open amount and the
    // difference red where they are not zero.
    void UpdateRowColours();
    // "&Maksata laskut" (withFile) and "Maksata muut laskut".
    void PayInvoices(bool withFile);
    void MenuTMaksataClick() { PayInvoices(true); }
    void MenuTMuutmaksataClick() { PayInvoices(false); }
    // "&Tarkista maksuerotukset".
    void MenuATarkistaClick();

    CBUS3Ostolama* PaymentBusiness() const;
    TDV3Ostolama* PaymentTable() const;
    // The footer's texts under the supplier and paid columns.
    QString FooterCaption() const;
    QString FooterTotal() const;

    QAction* MenuTMaksata;
    QAction* MenuTMuutmaksata;
    QMenu* MenuTarkista;
    QAction* MenuATarkista;
    QSplitter* SplitForm;
    QLineEdit* ViewKassapaiva;
    QLineEdit* ViewNettopaiva;
    QLineEdit* ViewMaksupaiva;
    QLineEdit* ViewMaksettava;
    QLineEdit* ViewMaksettu;
    QLineEdit* ViewAvoin;
    QLineEdit* ViewErotus;
    QLineEdit* ViewKassaalen;
    QWidget* GridFooter;

protected:
    void RowChanged() override { UpdateRowColours(); }
    void MenuTTulostaClick(QAction* sender) override;

private:
    void BuildSidePanel(QWidget* panel);
    void BuildMenus();

    PayablesPicker picker_;
    TVEK1Database* older_;
};

} // namespace orvel
