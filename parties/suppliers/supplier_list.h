#pragma once

#include "parties/party_list.h"

#include <QPointer>

#include <cstdint>
#include <memory>

namespace orvel {

class CBUS3Toimitta;
class DO3Toimitta;
class TDV3Toimitta;

// The supplier list base (window 91): the party list over the supplier view
// with the supplier-group range filter. Plain, it is the supplier picker and
// edits nothing.
class TUIL3Toimitta : public PartyList {
    Q_OBJECT
public:
    explicit TUIL3Toimitta(QWidget* owner);
    ~TUIL3Toimitta() override;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<DO3Sidosdet> ReadCurrentParty() override;

    void MenuLValsuodClick() { MenuSelectionClick(); }
    void MenuLKaikkiClick() { MenuAllClick(); }

    std::unique_ptr<DO3Toimitta> ReadCurrentSupplier();
    TDV3Toimitta* View() const { return view_; }
    CBUS3Toimitta* SupplierBusiness() const;

    QAction* MenuHToimittano;
    QAction* MenuHToimitnimi;
    QAction* MenuHPuhnumero;
    QAction* MenuLToimittano;
    QAction* MenuLValsuod;

protected:
    // "Toimittajavalinta", opened on the remembered range.
    bool AskSelection() override;
    RoleFields RoleFieldsOf(DO3Sidosdet& party) override;

private:
    TDV3Toimitta* view_ = nullptr;
};

// The supplier list of the main menu: the base with the supplier card,
// realphabetising, e-mail, the contact list and the memo, and the current
// supplier's payables and paid invoices once the payables windows have
// registered their maker (off until then).
class TUIL3ToimittaA : public TUIL3Toimitta {
    Q_OBJECT
public:
    explicit TUIL3ToimittaA(QWidget* owner);
    ~TUIL3ToimittaA() override;

    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void ShowExtraMenus(bool visible) override;

    void MenuMAakkosClick() { RealphabetiseCurrent(); }
    void MenuSSahkopostiClick() { MailCurrentParty(); }
    void MenuNYhthenkClick();
    void MenuNMuistioClick();
    void MenuNVeloistaClick();
    void MenuNMaksetuistaClick();
    void FollowCurrentSupplier();

    QAction* MenuMAakkos;
    QMenu* MenuNayta;
    QAction* MenuNYhthenk;
    QAction* MenuNMuistio;
    QMenu* MenuNVanhat;
    QAction* MenuNVeloista;
    QAction* MenuNMaksetuista;

    // The current supplier's payables (232) and paid invoices (233), made by
    // the payables windows on first use.
    QPointer<QWidget> PayablesWindow;
    QPointer<QWidget> PaidWindow;

protected:
    bool HasEditor() const override { return true; }
    void RowChanged() override;
    void ChildClosed(int windowId) override;

private:
    void ShowLedger(QPointer<QWidget>& slot, int windowId);
};

} // namespace orvel
