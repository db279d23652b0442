#pragma once

#include "parties/party_table_list.h"
#include "parties/picked_row.h"

#include <QIcon>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;

namespace orvel {

class CBUS3Sidosdet;
class DO3Sidoslaji;
class DO3Sidosdet;
class PartyListView;
class PartyMemoWindow;

// A menu item: its object name and caption.
struct PartyMenuItem {
    const char* name;
    const char* caption;
};

// One search of a party list: the prompt's caption, label, length and mode
// (1 text, 0 digits).
struct PartySearchPrompt {
    const char* caption;
    const char* label;
    std::uint16_t length;
    std::uint8_t textMode;
};

// What sets the customer list and the supplier list apart: names, captions,
// window id and the role row's number column. Searches are by kind: 0 key,
// 1 number, 2 postcode, 3 name, 4 town, 5 phone.
struct PartyListTexts {
    const char* listName;
    const char* caption;
    int windowId;
    // The number column of the grid and its caption, then the name column's.
    const char* numberField;
    const char* numberCaption;
    const char* nameCaption;
    std::array<PartySearchPrompt, 6> searches;
    std::array<PartyMenuItem, 6> searchItems;
    // The "&Lajittelu" items of the number order, of all parties, of the
    // selection, and of the active and the inactive parties.
    PartyMenuItem sortByNumber;
    PartyMenuItem allParties;
    PartyMenuItem selection;
    PartyMenuItem activeParties;
    PartyMenuItem inactiveParties;
    // Realphabetising and the card's key prompt: the prompt's caption, the
    // number's label, and the message of a number already taken.
    const char* keyNumberCaption;
    const char* numberLabel;
    int numberTakenMessage;
    // The contact list that follows the current party.
    int contactWindowId;
};

// The remembered filter of a party list: salesperson (customers only) and
// group range, 0 for none; active 0 active parties, 1 the others.
struct PartySelection {
    std::int32_t salespersonId = 0;
    std::int16_t firstGroup = 0;
    std::int16_t lastGroup = 0;
    std::int16_t active = 0;
};

// The base of the customer and supplier lists: the grid over the party view
// with a detail panel, six searches with F3 to continue the text ones, three
// sort orders, and the active and selection filters. Plain, it is the party
// picker and edits nothing. A derived list makes its business object and
// calls BuildList at the end of its constructor.
class PartyList : public PartyTableList, public PickedRowSource {
    Q_OBJECT
public:
    ~PartyList() override;

    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void OpenEditor(std::uint8_t isNew) override;
    void UpdateMenuItems(bool isEmpty) override;
    std::uint8_t RefreshList() override;

    // A digit typed: the number search; a letter: the key search.
    void SearchByCode() override { Search(1); }
    void SearchByName() override { Search(0); }
    void Search(int kind);
    void MenuF3Click();
    // Sorts by the order of the kind (0 key, 1 number, 2 postcode) first;
    // an empty text stops there, otherwise the nearest row at or after it.
    void GotoAlphaKey(const QString& text);
    void GotoNumber(const QString& text);
    void GotoPostcode(const QString& text);
    // 0 alphabetisation key, 1 number, 2 postcode.
    void SortBy(int order);
    void MenuActiveClick(std::int16_t active);
    void MenuSelectionClick();
    void MenuAllClick();
    // Applies the remembered selection; the result of ApplySelection.
    int ApplyRememberedSelection();

    CBUS3Sidosdet* PartyBusiness() const;
    // The current row with its SIDOSDET row; null for an empty list.
    virtual std::unique_ptr<DO3Sidosdet> ReadCurrentParty() = 0;
    std::unique_ptr<DA3OrvelDbObj> ReadPickedRow() override;
    // Before the base save the open card's key and number are confirmed; a
    // refusal saves nothing (1).
    int SaveEditor() override;

    int SortOrder = 0;
    int ContinueKind = 0;
    QString LastSearch;
    PartySelection Selection;

    QMenu* MenuLajittelu;
    QAction* MenuHAakkos;
    QAction* MenuHPostino;
    QAction* MenuHPostitoimi;
    QAction* MenuHSeuraava;
    QAction* MenuLAakkos;
    QAction* MenuLPostino;
    QAction* MenuLKaikki;
    QAction* MenuLAktiiviset;
    QAction* MenuLEiaktiiviset;
    QLabel* ViewLahiosoite;
    QLabel* ViewPostiosoite;
    QLabel* ViewMaa;
    QLabel* ViewPuhelin;
    QLabel* ViewFaksi;
    QLabel* ViewEmail;
    // Of the main-menu lists only; null in a plain list.
    QAction* MenuSSahkoposti = nullptr;
    QAction* TBSahkoposti = nullptr;
    QAction* MenuMN2 = nullptr;
    // The contact list that follows the current party.
    QPointer<QWidget> ContactWindow;

protected:
    PartyList(QWidget* owner, const PartyListTexts& texts);
    // The grid, the business object, the columns and the detail panel.
    void BuildList();
    // For CreateBusinessObject: the view the list reads.
    void SetPartyView(TVEK3Table* table, PartyListView* view);
    TVEK3Table* ViewTable() const { return table_; }
    PartyListView* PartyView() const { return view_; }

    // The search items by kind, and the number-order and selection items.
    std::array<QAction*, 6> SearchItems{};
    QAction* NumberSortItem;
    QAction* SelectionItem;

    void RowChanged() override;
    // Whether Lisää and Muuta open the card.
    virtual bool HasEditor() const { return false; }
    // Asks the selection of the derived list into Selection; false on cancel.
    virtual bool AskSelection() = 0;
    void ShowDetails();
    // The party of the current row; 0 for an empty list or an unreadable row.
    std::int32_t CurrentPartyId();
    // The view read again after a change, the grid following.
    void ReloadView();

    // The parts of the main-menu lists. The separator and the item in
    // "Muokkaa" that realphabetises.
    QAction* AddRealphabetiseItem(const QString& name);
    // "&Sähköposti" in the menu bar and the toolbar button with its text.
    void AddMailCommands(const QString& buttonText, const QIcon& icon);
    // The current row's EMAIL to the desktop as a mailto address; error 38
    // without one.
    void MailCurrentParty();
    // The key and number prompt on the current party; a number that the view
    // shows on another party: its message, nothing written.
    void RealphabetiseCurrent();
    // The role row's number (ASIAKASNO, TOIMITTANO) and group of a party row
    // of the list.
    struct RoleFields {
        std::int32_t& number;
        std::unique_ptr<DO3Sidoslaji>& group;
    };
    virtual RoleFields RoleFieldsOf(DO3Sidosdet& party) = 0;
    // The contact list made on first use (null: nothing), told the current
    // party, shown.
    void ShowContactWindow(QWidget* (*create)(QWidget* owner, std::uint8_t pick));
    // Tells the contact list the party; none (an empty list) closes it.
    void FollowContacts(const DO3Sidosdet* party);
    // The memo window of the current party, modal; none without a party.
    void ShowPartyMemo(std::unique_ptr<PartyMemoWindow> memo);
    // Frees the contact list when it reports closing.
    void ChildClosed(int windowId) override;

private:
    void TextSearch(int kind, const QString& text);
    void GotoNearest(int order, const QString& text);

    const PartyListTexts& texts_;
    TVEK3Table* table_ = nullptr;
    PartyListView* view_ = nullptr;
};

} // namespace orvel
