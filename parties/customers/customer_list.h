#pragma once

#include "parties/picked_row.h"
#include "shell/table_list_form.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;

namespace orvel {

class CBUS3Asiakas;
class DO3Asiakas;
class TAsiahintView;
class TDV3Asiakas;

// The remembered salesperson and group filter of a customer list.
struct CustomerSelection {
    std::int32_t salespersonId = 0;
    std::int16_t firstGroup = 0;
    std::int16_t lastGroup = 0;
    // 0 active customers, 1 not active ones.
    std::int16_t active = 0;
};

// The customer list base (window 37): the grid over the customer view with a
// detail panel, six searches with F3 to continue the text ones, three sort
// orders and the active, salesperson and group filters. Plain, it is the
// customer picker and edits nothing.
class TUIL3Asiakas : public TVEK3Tablelist, public PickedRowSource {
    Q_OBJECT
public:
    explicit TUIL3Asiakas(QWidget* owner);
    ~TUIL3Asiakas() override;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void OpenEditor(std::uint8_t isNew) override;
    void UpdateMenuItems(bool isEmpty) override;
    std::uint8_t RefreshList() override;
    std::unique_ptr<DA3OrvelDbObj> ReadPickedRow() override;

    void SearchByCode() override;
    void SearchByName() override;
    // Kinds 0 key, 1 number, 2 postcode, 3 name, 4 town, 5 phone.
    void Search(int kind);
    void MenuF3Click();
    void GotoAlphaKey(const QString& text);
    void GotoCustomerNo(const QString& text);
    void GotoPostcode(const QString& text);
    void SortByAlphaKey();
    void SortByNumber();
    void SortByPostcode();
    void MenuActiveClick(std::int16_t active);
    void MenuSelectionClick();
    void MenuAllClick();
    // Applies the remembered selection; the result of ApplySelection.
    int ApplyRememberedSelection();

    // The current row with its SIDOSDET row; null for an empty list.
    std::unique_ptr<DO3Asiakas> ReadCurrentCustomer();
    TDV3Asiakas* View() const { return view_; }
    CBUS3Asiakas* CustomerBusiness() const;

    int SortOrder = 0;
    int ContinueKind = 0;
    QString LastSearch;
    CustomerSelection Selection;

    QMenu* MenuLajittelu;
    QAction* MenuHAakkos;
    QAction* MenuHNumero;
    QAction* MenuHNimi;
    QAction* MenuHPostino;
    QAction* MenuHPostitoimi;
    QAction* MenuHPuhelin;
    QAction* MenuHSeuraava;
    QAction* MenuLAakkos;
    QAction* MenuLNumero;
    QAction* MenuLPostino;
    QAction* MenuLKaikki;
    QAction* MenuLValinta;
    QAction* MenuLAktiiviset;
    QAction* MenuLEiaktiiviset;
    QLabel* ViewLahiosoite;
    QLabel* ViewPostiosoite;
    QLabel* ViewMaa;
    QLabel* ViewPuhelin;
    QLabel* ViewFaksi;
    QLabel* ViewEmail;

protected:
    void RowChanged() override;
    // Whether Lisää and Muuta open the card.
    virtual bool HasEditor() const { return false; }
    void ShowDetails();
    // The view read again after a change, the grid following.
    void ReloadView();

private:
    void TextSearch(int kind, const QString& text);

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
    int SaveEditor() override;
    void ShowExtraMenus(bool visible) override;

    void Realphabetise();
    void MenuMAktiiviClick();
    void MenuSSahkopostiClick();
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
    QAction* MenuSSahkoposti;
    QAction* TBSahkoposti;
    QAction* MenuMN2;

    // The contact list that follows the current customer (window 207).
    QPointer<QWidget> ContactWindow;
    // The contract prices that follow the current customer (window 204).
    QPointer<TAsiahintView> PriceWindow;

protected:
    bool HasEditor() const override { return true; }
    void RowChanged() override;
    void ChildClosed(int windowId) override;
};

} // namespace orvel
