#pragma once

#include "parties/picked_row.h"
#include "shell/table_list_form.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class QLabel;

namespace orvel {

class CBUS3Toimitta;
class DO3Toimitta;
class TDV3Toimitta;

// The supplier list base (window 91): the grid over the supplier view with a
// detail panel, six searches with F3 to continue the text ones, three sort
// orders and the active and group-range filters. Plain, it is the supplier
// picker and edits nothing.
class TUIL3Toimitta : public TVEK3Tablelist, public PickedRowSource {
    Q_OBJECT
public:
    explicit TUIL3Toimitta(QWidget* owner);
    ~TUIL3Toimitta() override;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void OpenEditor(std::uint8_t isNew) override;
    void UpdateMenuItems(bool isEmpty) override;
    std::uint8_t RefreshList() override;
    std::unique_ptr<DA3OrvelDbObj> ReadPickedRow() override;

    void SearchByCode() override { Search(1); }
    void SearchByName() override { Search(0); }
    // Kinds 0 key, 1 number, 2 postcode, 3 name, 4 town, 5 phone.
    void Search(int kind);
    void MenuF3Click();
    void GotoAlphaKey(const QString& text);
    void GotoNumber(const QString& text);
    void GotoPostcode(const QString& text);
    void SortBy(int order);
    void MenuActiveClick(std::int16_t active);
    void MenuLValsuodClick();
    void MenuLKaikkiClick();
    int ApplyRememberedSelection();

    std::unique_ptr<DO3Toimitta> ReadCurrentSupplier();
    TDV3Toimitta* View() const { return view_; }
    CBUS3Toimitta* SupplierBusiness() const;

    int SortOrder = 0;
    int ContinueKind = 0;
    QString LastSearch;
    std::int16_t FirstGroup = 0;
    std::int16_t LastGroup = 0;
    std::int16_t ActiveMode = 0;

    QAction* MenuHAakkos;
    QAction* MenuHToimittano;
    QAction* MenuHToimitnimi;
    QAction* MenuHPostino;
    QAction* MenuHPostitoimi;
    QAction* MenuHPuhnumero;
    QAction* MenuHSeuraava;
    QMenu* MenuLajittelu;
    QAction* MenuLAakkos;
    QAction* MenuLToimittano;
    QAction* MenuLPostino;
    QAction* MenuLKaikki;
    QAction* MenuLValsuod;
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
    virtual bool HasEditor() const { return false; }
    void ReloadView();

private:
    void TextSearch(int kind, const QString& text);

    TDV3Toimitta* view_ = nullptr;
};

// The supplier list of the main menu: the base with the supplier card,
// realphabetising, e-mail, the contact list and the memo. The old-invoice
// windows stay off until they exist.
class TUIL3ToimittaA : public TUIL3Toimitta {
    Q_OBJECT
public:
    explicit TUIL3ToimittaA(QWidget* owner);

    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    int SaveEditor() override;
    void ShowExtraMenus(bool visible) override;

    ~TUIL3ToimittaA() override;

    void MenuMAakkosClick();
    void MenuSSahkopostiClick();
    void MenuNYhthenkClick();
    void MenuNMuistioClick();

    QAction* MenuMN2;
    QAction* MenuMAakkos;
    QMenu* MenuNayta;
    QAction* MenuNYhthenk;
    QAction* MenuNMuistio;
    QMenu* MenuNVanhat;
    QAction* MenuNVeloista;
    QAction* MenuNMaksetuista;
    QAction* MenuSSahkoposti;
    QAction* TBSahkoposti;

    // The contact list that follows the current supplier (window 226).
    QPointer<QWidget> ContactWindow;

protected:
    bool HasEditor() const override { return true; }
    void RowChanged() override;
    void ChildClosed(int windowId) override;
};

} // namespace orvel
