#pragma once

#include "sales/offers/offer_list_filter.h"
#include "shell/lists/row_choice_menu.h"
#include "shell/windows/document_window_list.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QSplitter;

namespace orvel {

class CBUS3Tarjous;
class DO3Henkkunta;
class TDB3Tarjousrivi;
class TDV3Tarjous;

// Prints the offer read into the business object on the offer form (kind
// 1): destination 0 printer, 1 preview, 2 electronic (RTF when the settings
// choose it). PrintError passes out.
void PrintOfferThroughForm(QWidget* owner, CBUS3Tarjous& business, int destination);
// The print choice of the offer editor ("Valitse tulostus"): true when the
// offer was chosen, with the destination (0 printer, 1 preview, 2 electronic).
bool ChooseOfferPrint(QWidget* owner, bool electronic, int& destination);
// Ends the edit of the offer that the business object read, and so its row lock.
void ReleaseOfferLock(CBUS3Tarjous& business);

// The base of the three offer lists: the offers of one state (OfferState) in
// the offer grid GridForm, paged through the store, with the current offer's
// product rows below (GridTuote) and its customer and contact beside. From
// here the user opens the current offer in the editor (one at a time), moves
// and deletes the selected offers, prints them, filters and searches the
// list and shows an offer's weight.
//
// State changes, prints and order making read and write through a business
// object of their own over the offer table, so that they reach an offer by
// its id whatever the list's index and filter, and never disturb the offer an
// open editor holds in the list's business object.
class TUIL3Tarjous : public TUIL3Tilaus, public RowChoiceMenu {
    Q_OBJECT
public:
    // windowId: the list's slot, picker code and window-state section; state
    // the OfferState it shows; caption its title.
    TUIL3Tarjous(QWidget* owner, int windowId, std::int32_t state, const QString& caption);
    ~TUIL3Tarjous() override;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Tilaus> CreateDocument(std::uint8_t isNew) override;
    void SetupColumns() override;
    // Both the offer-number search, prefilled with what was typed.
    void SearchByCode() override { SearchByOfferNumber(); }
    void SearchByName() override { SearchByOfferNumber(); }
    void DeleteRows() override { DeleteSelected(); }
    void UpdateMenuItems(bool isEmpty) override;
    void UpdatePrintSearch(bool isEmpty) override;
    std::uint8_t RefreshList() override;

    // Keeps the state and filters the list to it.
    void ShowState(int state);
    std::int32_t State() const { return filter_.State(); }

    // The selected offers to the state, all or none; the selection is
    // cleared when they moved and kept when not.
    void MoveSelected(std::int32_t state);
    // "&Poista": after question 42, the selected offers to state 999.
    void DeleteSelected();
    // One offer to the state, after taking it out of the selection. 0 moved.
    int SetCurrentState(std::int32_t offerId, std::int32_t state);

    void SearchByOfferNumber();
    // Locates the offer number ignoring case; false when there is none.
    bool GotoOfferNumber(const QString& number);
    void SearchByCustomerName();
    // From the first offer on; true on a hit ("&Seuraava" then enabled).
    bool FindCustomerName(const QString& text);
    void SearchNext();

    // The "&Näytä" filters.
    void ShowCustomerOffers();
    void ShowHandlerOffers();
    void ShowOfferDateRange();
    void ShowFollowUpRange();
    void ShowAllOffers();
    // Applies the filter to the view; the caption becomes the list's caption,
    // followed by a space and the suffix when there is one.
    void ApplyFilter(const OfferFilter& filter, const QString& captionSuffix);

    // "Tarjouksen paino": the current offer's rows with their weights in
    // this list's one weight window.
    void ShowOfferWeight();
    // The print choice, then each selected offer printed (electronic: the
    // electronic copy) and unselected; the first offer that cannot be read
    // ends the run and stays selected.
    void PrintSelected(bool electronic);
    // The selected offers through the chosen destination (0 printer, 1
    // preview, 2 electronic); returns the offers printed.
    int PrintSelectedTo(int destination);

    // The ids of the selected offers, in the order they were selected.
    std::vector<std::int32_t> SelectedOfferIds();
    // Moves the list to the first selected offer; false when none is selected.
    bool GotoFirstSelected();
    // Moves the list to the offer; false when the list does not show it.
    bool GotoOffer(std::int32_t offerId);
    std::int32_t CurrentOfferId();
    QString CurrentOfferNumber();
    // Takes the offer out of the selection, wherever the list stands.
    void UnselectOffer(std::int32_t offerId);

    // True while an editor holds the list's current offer for editing: the
    // commands that walk the selection wait until it has closed, as moving
    // the list would end the editor's hold on its offer.
    bool RowHeldByEditor() const;

    CBUS3Tarjous* OfferBusiness() const;
    TDV3Tarjous* View() const;
    // A business object over an offer table of its own on the database (null:
    // the default one), positioned on the offer; null when the offer is not stored.
    static std::unique_ptr<CBUS3Tarjous> BusinessOnOffer(std::int32_t offerId, TVEK3Database* database = nullptr);
    // The list's database, on which its own business objects work.
    TVEK3Database* ListDatabase() const;

    // The print choice for the selected offers: true with the destination
    // chosen; electronic asks for no destination. Replaceable by tests.
    std::function<bool(QWidget* owner, bool electronic, int& destination)> ChoosePrint;
    // Prints one offer read into the business object. Replaceable by tests.
    std::function<void(QWidget* owner, CBUS3Tarjous& business, int destination)> PrintOffer;

    QString ListCaption;
    TVEK3Grid* GridForm;
    GridFrame* GridTuote;
    QSplitter* SplitForm;
    QSplitter* SplitVaaka;
    // The side panel's fields by the view field they show.
    std::map<QString, QLineEdit*> DetailFields;

    QAction* MenuTAvoimeksi;
    QAction* MenuTKasitellyksi;
    QAction* MenuTPohjaksi;
    QAction* MenuTN2;
    QAction* MenuTN3;
    QAction* MenuTSahkoinen;
    QAction* MenuHTarjousno;
    QAction* MenuHAsiakas;
    QAction* MenuHSeuraava;
    QMenu* MenuNayta;
    QAction* MenuNAsiakas;
    QAction* MenuNKasittelija;
    QAction* MenuNTarjouspv;
    QAction* MenuNSeurantapv;
    QAction* MenuNKaikki;
    QAction* MenuNPaino;

    // The weight window while it is open.
    QPointer<QWidget> WeightWindow;

protected:
    void RowChanged() override;
    void ChildClosed(int windowId) override;
    bool FormKeyDown(QKeyEvent* key) override;
    void MenuTTulostaClick(QAction* sender) override;
    void MenuHHaeClick() override { SearchByOfferNumber(); }

    // Set while CreateDocument is to make the editor of a new offer from the
    // current template (window state 0).
    bool newFromTemplate_ = false;

private:
    void BuildMenus();
    void BuildDetailPanel(QWidget* panel);
    void ShowCurrentOffer();
    void ReloadList();

    OfferListFilter filter_;
    std::unique_ptr<DO3Henkkunta> handler_;
    std::unique_ptr<TDB3Tarjousrivi> rows_;
    QString searchedName_;
};

} // namespace orvel
