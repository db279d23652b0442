#pragma once

#include "parties/customers/customer_ledger_hook.h"
#include "sales_windows/stagelists/stage_list_window.h"

#include <QPointer>

#include <map>
#include <utility>

class QLineEdit;

namespace orvel {

class DecimalSpinBox;
class TEPxMyyntilaLA;

// "Tiliote" (window 206): one customer's open invoices with their total,
// printed with the customer's name as subtitle.
class TLPxAstiliot : public TLPxMyynkeytG, public CustomerLedgerWindow {
    Q_OBJECT
public:
    TLPxAstiliot(QWidget* owner, TVEK1Database* database);

    void ShowCustomer(DO3Asiakas* customer) override;
    void SearchByCode() override { SearchByInvoiceNo(); }
    void SearchByName() override {}
    void PrintList() override { PrintWithTotals(nullptr, Subtitle); }

    QString Subtitle;
    QLineEdit* ViewAsiakas;
    DecimalSpinBox* ViewMyynsaat;

protected:
    void MenuTTulostaClick(QAction* sender) override { PrintWithTotals(sender, Subtitle); }
};

// A customer's open (window 202, receivables) or paid (203) invoices with
// the rows of the current one; an invoice is copied into a new sales order.
class TLPxAsvalask : public TLPxMyynkeytS, public CustomerLedgerWindow {
    Q_OBJECT
public:
    TLPxAsvalask(QWidget* owner, TVEK1Database* database, int windowId);
    ~TLPxAsvalask() override;

    void ShowCustomer(DO3Asiakas* customer) override;
    void SearchByCode() override { SearchByInvoiceNo(); }
    void SearchByName() override { SearchByDeliveryName(); }
    void PrintList() override {}

    // "Taltioi &uutena myyntitilauksena".
    void MenuTUusitilClick();
    // The copy's order window while it is open.
    QWidget* OrderWindow() const;

    QAction* MenuTUusitil;
    QLineEdit* ViewAsiakas;

protected:
    void ChildClosed(int windowId) override;

private:
    QPointer<TEPxMyyntilaLA> orderWindow_;
    std::map<std::int32_t, std::pair<double, QString>> headerValues_;
};

// Registers the maker of windows 202, 203 and 206 for the windows below the
// sales windows (customer list, order window).
void RegisterCustomerLedgerWindowMaker();

} // namespace orvel
