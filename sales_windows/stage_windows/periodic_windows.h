#pragma once

#include "sales/periodic/periodic_invoicing.h"
#include "sales_windows/stage_windows/customer_rows_list.h"
#include "sales_windows/stage_windows/stage_windows.h"
#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/older_form_grids.h"

#include <QPointer>

#include <cstdint>
#include <vector>

class QAction;
class QButtonGroup;
class QGroupBox;

namespace orvel {

// "Kausilaskutus" (214): the documents of one periodic customer waiting in
// KAUSLASK, as an editing stage list without its print choice and selection.
class TLPxKauslask : public StageRunList {
    Q_OBJECT
public:
    TLPxKauslask(QWidget* owner, TVEK1Database* database);
    ~TLPxKauslask() override;

    void SearchByCode() override { SearchByDeliveryNoteNo(); }
    void SearchByName() override { SearchByDeliveryName(); }
    void PrintList() override {}
    // The customer's documents only: the range [id, id] on the primary index.
    void ShowCustomer(std::int32_t customerId);
};

// "Valitse laskutuskerta": which periodic mode "A&siakastietojen mukaan" selects.
class TUIP3Kauslask : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Kauslask(QWidget* owner);
    // The chosen item: 0 "1 x kk", 1 "2 x kk".
    int ItemIndex() const;

    QGroupBox* RGKausi;
    QButtonGroup* RGKausiButtons;
};

// "Kausilaskutus" (14): one row per customer with documents waiting for
// periodic invoicing (KAUSRIVI); the selected customers are invoiced, each
// with one invoice of all its waiting documents.
class TLPxKausrivi : public CustomerRowsList {
    Q_OBJECT
public:
    TLPxKausrivi(QWidget* owner, TVEK1Database* database);
    ~TLPxKausrivi() override;

    void PrintList() override { MenuTLaskutClick(); }

    // "&Tulosta laskut": every selected customer invoiced in turn; a customer
    // that fails stays selected and as it was, and one message at the end
    // names every such customer.
    void MenuTLaskutClick();
    // "&Päivitä": KAUSRIVI rebuilt from the waiting documents.
    void MenuTPaivitaClick();
    // "A&siakastietojen mukaan" and "Asiakas&ryhmän mukaan": toggle the rows
    // of the customers that the prompt's answer picks.
    void MenuVAsrekClick();
    void MenuVAsryhmaClick();
    // "&Tilaukset": the documents window for the current customer.
    void MenuNTilausClick();
    // The selection commands' pick (tests): toggles the rows of these customers.
    void ToggleCustomers(const std::vector<std::int32_t>& customers);
    std::vector<PeriodicCustomer> SelectedCustomers();

    QAction* MenuTLaskut;
    QAction* TBLaskut;
    QAction* MenuTPaivita;
    QAction* MenuVN2;
    QAction* MenuVAsrek;
    QAction* MenuVAsryhma;
    QMenu* MenuNayta;
    QAction* MenuNTilaus;
    QPointer<TLPxKauslask> Documents;

protected:
    void PrepareTable(const QString& aliasName) override;
    void ChildClosed(int windowId) override;

private:
    std::vector<std::int32_t> ListedCustomers();
    void FollowCurrentCustomer();
    TLPxKauslask* MakeDocumentsWindow();
};

// The periodic-invoicing windows of the main menu, registered at start-up.
void InitPeriodicWindows();

} // namespace orvel
