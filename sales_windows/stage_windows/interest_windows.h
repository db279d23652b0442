#pragma once

#include "data/sales/sales_key_record.h"
#include "sales_windows/stage_windows/customer_rows_list.h"
#include "shell/lists/older_form_grids.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace orvel {

class StoreOrderSource;
class TEPxMyyntila;

// The order source of an interest invoice: the billed claims leave KORKSAAT
// in the same transaction as the invoice is stored, so a claim is billed
// once, and closing the window unsaved keeps them all.
std::unique_ptr<StoreOrderSource> MakeInterestInvoiceSource(TVEK1Database* older, std::int32_t customer,
                                                            std::vector<SalesKeyRecord> billed);

// The interest invoice of the claims in the order window: the customer as
// delivery and invoicing customer, VAT percent 0, marked as an interest
// invoice, one row per claim at the window's currency factor. A customer
// that is gone from the register shows error 15 and the order stays empty.
void FillInterestInvoice(TEPxMyyntila& window, std::int32_t customer, const std::vector<SalesKeyRecord>& claims);

// "Korkorivit" (221): the interest claims of one customer; a claim can be
// deleted (DeleteDone then tells the owner to total again).
class TLPxKorksaat : public TVEKPXGrid {
    Q_OBJECT
public:
    TLPxKorksaat(QWidget* owner, TVEK1Database* database);

    void OpenEditor(std::uint8_t) override {}
    int ShowRecordInEditor() override { return 0; }
    int StoreEditorToRecord() override { return 0; }
    std::uint8_t IsNewRecord() override { return 0; }
    std::uint8_t IsRefreshBlocked() override { return 0; }
    void AfterInsert() override {}
    void AfterSave() override {}
    // The customer's claims only.
    void ShowCustomer(std::int32_t customerId);

protected:
    void PrepareTable(const QString& aliasName) override;
};

// "Korkosaatavat" (19): the interest claims totalled per customer
// (KORKRIVI), the claims window and the interest invoice of the current
// customer.
class TLPxKorkrivi : public CustomerRowsList {
    Q_OBJECT
public:
    TLPxKorkrivi(QWidget* owner, TVEK1Database* database);
    ~TLPxKorkrivi() override;

    // "&Muodosta korkolasku": the order window with the current customer's
    // claims as rows; the user saves and prints it there.
    void MenuTLaskutClick();
    // "&Päivitä": KORKRIVI rebuilt from the claims, with customer numbers.
    void MenuTPaivitaClick();
    // "&Korkorivit": the claims window for the current customer.
    void MenuNKorksaatClick();

    QAction* MenuTLaskut;
    QAction* TBKorkolasku;
    QAction* MenuTPaivita;
    QMenu* MenuNayta;
    QAction* MenuNKorksaat;
    QPointer<TLPxKorksaat> Claims;
    QPointer<TEPxMyyntila> InterestInvoice;
    // The customer the open interest invoice was made for.
    std::int32_t InvoicedCustomer = 0;

protected:
    void PrepareTable(const QString& aliasName) override;
    void ChildClosed(int windowId) override;

private:
    std::int32_t CurrentCustomer();
    void FollowCurrentCustomer();
    void Rebuild();
};

// The interest window of the main menu, registered at start-up.
void InitInterestWindows();

} // namespace orvel
