#pragma once

#include "parties/party_list.h"

#include <QPointer>

#include <cstdint>
#include <memory>

namespace orvel {

class CBUS3Asiakas;
class DO3Asiakas;
class TAsiahintView;
class TDV3Asiakas;

// The customer list base (window 37): the party list over the customer view
// with the salesperson and customer-group filter. Plain, it is the customer
// picker and edits nothing.
class TUIL3Asiakas : public PartyList {
    Q_OBJECT
public:
    explicit TUIL3Asiakas(QWidget* owner);
    ~TUIL3Asiakas() override;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<DO3Sidosdet> ReadCurrentParty() override;

    void GotoCustomerNo(const QString& text) { GotoNumber(text); }
    void SortByAlphaKey() { SortBy(0); }
    void SortByNumber() { SortBy(1); }
    void SortByPostcode() { SortBy(2); }

    // The current row with its SIDOSDET row; null for an empty list.
    std::unique_ptr<DO3Asiakas> ReadCurrentCustomer();
    TDV3Asiakas* View() const { return view_; }
    CBUS3Asiakas* CustomerBusiness() const;

    QAction* MenuHNumero;
    QAction* MenuHNimi;
    QAction* MenuHPuhelin;
    QAction* MenuLNumero;
    QAction* MenuLValinta;

protected:
    // "Asiakasvalinta", opened empty.
    bool AskSelection() override;
    RoleFields RoleFieldsOf(DO3Sidosdet& party) override;

private:
    TDV3Asiakas* view_ = nullptr;
};

// The customer list of the main menu: the base with the customer card,
// realphabetising, make all active, e-mail and the windows that follow the
// current customer.
class TUIL3AsiakasA : public TUIL3Asiakas {
    Q_OBJECT
public:
    explicit TUIL3AsiakasA(QWidget* owner);
    ~TUIL3AsiakasA() override;

    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void ShowExtraMenus(bool visible) override;

    void Realphabetise() { RealphabetiseCurrent(); }
    void MenuMAktiiviClick();
    void MenuSSahkopostiClick() { MailCurrentParty(); }
    void MenuNYhteyshenkClick();
    void MenuNMuistioClick();
    void MenuNSopimushinnatClick();
    void FollowCurrentCustomer();

    QAction* MenuMAakkostus;
    QAction* MenuMAktiivi;
    QMenu* MenuNayta;
    QAction* MenuNMyynti12;
    QAction* MenuNMaksukayt;
    QAction* MenuNTiliote;
    QMenu* MenuNVanhat;
    QAction* MenuNMyyntisaatavat;
    QAction* MenuNMaksetut;
    QAction* MenuNSopimushinnat;
    QAction* MenuNYhteyshenk;
    QAction* MenuNMuistio;

    // The contract prices that follow the current customer (window 204).
    QPointer<TAsiahintView> PriceWindow;
    // The statement (206) and the open (202) and paid (203) invoices of the
    // current customer, made by the sales windows on first use.
    QPointer<QWidget> StatementWindow;
    QPointer<QWidget> OpenInvoicesWindow;
    QPointer<QWidget> PaidInvoicesWindow;
    // The customer's sales of the last thirteen months (201), made by the
    // reports on first use.
    QPointer<QWidget> SalesWindow;
    // The customer's payment behaviour (67), made by the reports on first use.
    QPointer<QWidget> PaymentWindow;

protected:
    bool HasEditor() const override { return true; }
    void RowChanged() override;
    void ChildClosed(int windowId) override;

private:
    void ShowLedger(QPointer<QWidget>& slot, int windowId);
};

} // namespace orvel
