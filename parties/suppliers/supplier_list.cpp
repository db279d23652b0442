/*
 * Implements the supplier list in two layers: a base that serves as picker, and the main-menu list
 * that adds the card, memo, contacts and ledgers. The base supplies the shared party list with
 * texts, a business object over the supplier view, and the current row read as a DO3Toimitta. The
 * main-menu list reads that row afresh to open a ledger, and again when the row changes while a
 * dependent window is open, so those windows follow the selection.
 */
#include "parties/suppliers/supplier_list.h"

#include "core/message_catalogue.h"
#include "data/parties/party_business.h"
#include "data/parties/party_views.h"
#include "parties/suppliers/supplier_card.h"
#include "parties/suppliers/supplier_groups.h"
#include "parties/suppliers/supplier_ledger_hook.h"
#include "parties/suppliers/supplier_memo.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

namespace {

// The six search prompts and the six search menu entries run in the same order: alphabetic key,
// number, postcode, name, town, phone. The constructor picks items 1, 3 and 5 by position, so
// reordering the entries means changing those indexes too.
const PartyListTexts kSupplierList{
    "TUIL3Toimitta",
    "Toimittajat",
    ListWindowId::TUIL3Toimitta,
    "TOIMITTANO",
    "Toim.no",
    "Toimittaja",
    {{{"Haetaan toimittajaa aakkostekijällä", "Anna aakkostekijä", 30, 1},
      {"Haetaan toimittajaa toimittajanumerolla", "Anna toimittajanumero", 6, 0},
      {"Haetaan toimittajaa postinumerolla", "Anna postinumero", 5, 0},
      {"Haetaan toimittajaa nimellä tai nimen osalla", "Anna nimi tai nimen osa", 30, 1},
      {"Haetaan toimittajaa postitoimipaikalla", "Anna postitoimipaikka", 30, 1},
      {"Haetaan toimittajaa puhelinnumerolla", "Anna puhelinnumero", 20, 1}}},
    {{{"MenuHAakkos", "&Aakkostekijällä"},
      {"MenuHToimittano", "&Toimittajanumerolla"},
      {"MenuHPostino", "&Postinumerolla"},
      {"MenuHToimitnimi", "T&oimittajanimellä"},
      {"MenuHPostitoimi", "Postitoi&mipaikalla"},
      {"MenuHPuhnumero", "P&uhelinumerolla"}}},
    {"MenuLToimittano", "&Toimittajanumerolla"},
    {"MenuLKaikki", "&Kaikki toimittajat"},
    {"MenuLValsuod", "T&oimittaryhmä"},
    {"MenuLAktiiviset", "Aktii&viset toimittajat"},
    {"MenuLEiaktiiviset", "&Ei aktiiviset toimittajat"},
    "Toimittajan aakkostustekijä ja toimittajanumero",
    "Toimittajanumero",
    kErrorSupplierNumberTaken,
    ListWindowId::TUIL3Toimhenk,
};

} // namespace

TUIL3Toimitta::TUIL3Toimitta(QWidget* owner) : PartyList(owner, kSupplierList) {
    MenuHToimittano = SearchItems[1];
    MenuHToimitnimi = SearchItems[3];
    MenuHPuhnumero = SearchItems[5];
    MenuLToimittano = NumberSortItem;
    MenuLValsuod = SelectionItem;
    // Virtual calls made from here resolve to this class's overrides, not to those of
    // TUIL3ToimittaA, whose part of the object is not constructed yet.
    BuildList();
}

TUIL3Toimitta::~TUIL3Toimitta() = default;

std::unique_ptr<CVEK3Business> TUIL3Toimitta::CreateBusinessObject() {
    auto view = std::make_unique<TDV3Toimitta>();
    // The pointer must be taken before the move below empties the unique_ptr. From then on the
    // business object has been given the view, and view_ merely refers to it.
    view_ = view.get();
    SetPartyView(view_, view_);
    return std::make_unique<CBUS3Toimitta>(std::move(view));
}

CBUS3Toimitta* TUIL3Toimitta::SupplierBusiness() const {
    return static_cast<CBUS3Toimitta*>(Business.get());
}

std::unique_ptr<DO3Toimitta> TUIL3Toimitta::ReadCurrentSupplier() {
    // An empty list has no row to read, so callers must expect null.
    if (IsEmpty())
        return nullptr;
    return static_cast<CDAO3Toimitta*>(Business->GetDao())->ReadCurrent();
}

std::unique_ptr<DO3Sidosdet> TUIL3Toimitta::ReadCurrentParty() {
    return ReadCurrentSupplier();
}

PartyList::RoleFields TUIL3Toimitta::RoleFieldsOf(DO3Sidosdet& party) {
    // The cast is unchecked: the party has to be a DO3Toimitta, which is what ReadCurrentParty
    // returns.
    auto& supplier = static_cast<DO3Toimitta&>(party);
    return {supplier.TOIMITTANO, supplier.Group};
}

bool TUIL3Toimitta::AskSelection() {
    TUIP3Toimitsuod prompt(this);
    prompt.SetRange(Selection.firstGroup, Selection.lastGroup);
    // Cancelling leaves the remembered range as it was; both ends are replaced together, on
    // acceptance.
    if (prompt.exec() != QDialog::Accepted)
        return false;
    Selection.firstGroup = prompt.FirstGroup();
    Selection.lastGroup = prompt.LastGroup();
    return true;
}

// ---- the main-menu list

TUIL3ToimittaA::TUIL3ToimittaA(QWidget* owner) : TUIL3Toimitta(owner) {
    setObjectName(QStringLiteral("TUIL3ToimittaA"));
    MenuMAakkos = AddRealphabetiseItem(QStringLiteral("MenuMAakkos"));
    MenuNayta = AddMenu(menuBar(), QStringLiteral("MenuNayta"), QStringLiteral("&Näytä"));
    MenuNYhthenk = AddMenuItem(MenuNayta, QStringLiteral("MenuNYhthenk"), QStringLiteral("&Yhteyshenkilöt"));
    MenuNMuistio = AddMenuItem(MenuNayta, QStringLiteral("MenuNMuistio"), QStringLiteral("&Muistio"));
    MenuNVanhat = MenuNayta->addMenu(QStringLiteral("&Vanhat ostotilaukset"));
    MenuNVanhat->setObjectName(QStringLiteral("MenuNVanhat"));
    MenuNVeloista = AddMenuItem(MenuNVanhat, QStringLiteral("MenuNVeloista"), QStringLiteral("&Ostoveloista"));
    MenuNMaksetuista = AddMenuItem(MenuNVanhat, QStringLiteral("MenuNMaksetuista"), QStringLiteral("&Maksetuista"));
    // The payables windows stand above this list: without their maker the
    // items stay off.
    const bool ledgers = static_cast<bool>(SupplierLedgerWindowFactory());
    // The maker is looked up once per list, during construction, so a later registration does not
    // run this step again for a list already built.
    for (QAction* item : {MenuNVeloista, MenuNMaksetuista})
        item->setEnabled(ledgers);
    MenuNVanhat->setEnabled(ledgers);
    connect(MenuNYhthenk, &QAction::triggered, this, [this] { MenuNYhthenkClick(); });
    connect(MenuNMuistio, &QAction::triggered, this, [this] { MenuNMuistioClick(); });
    connect(MenuNVeloista, &QAction::triggered, this, [this] { MenuNVeloistaClick(); });
    connect(MenuNMaksetuista, &QAction::triggered, this, [this] { MenuNMaksetuistaClick(); });
    AddMailCommands(QStringLiteral("Lähetä sähköpostia"), QIcon());
    ArrangeToolbars();
    UpdateMenuState();
}

TUIL3ToimittaA::~TUIL3ToimittaA() = default;

void TUIL3ToimittaA::MenuNYhthenkClick() {
    ShowContactWindow(&CreateSupplierContactPicker);
}

void TUIL3ToimittaA::MenuNMuistioClick() {
    ShowPartyMemo(std::make_unique<TUIM3Toimitta>(this));
}

void TUIL3ToimittaA::MenuNVeloistaClick() {
    ShowLedger(PayablesWindow, ListWindowId::TOstoToimvelk);
}

void TUIL3ToimittaA::MenuNMaksetuistaClick() {
    ShowLedger(PaidWindow, ListWindowId::TOstoToimmaks);
}

void TUIL3ToimittaA::ShowLedger(QPointer<QWidget>& slot, int windowId) {
    // This copy of the row is destroyed when the function returns, so the pointer lent to
    // ShowSupplierLedger is good for the duration of the call only.
    std::unique_ptr<DO3Toimitta> supplier = ReadCurrentSupplier();
    if (supplier)
        ShowSupplierLedger(slot, this, windowId, supplier.get());
}

// Each ledger has its own slot, so the window id decides which one is forgotten; ids not handled
// here go on to the base class.
void TUIL3ToimittaA::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TOstoToimvelk)
        ForgetPartyLedger(PayablesWindow);
    else if (windowId == ListWindowId::TOstoToimmaks)
        ForgetPartyLedger(PaidWindow);
    else
        TUIL3Toimitta::ChildClosed(windowId);
}

void TUIL3ToimittaA::FollowCurrentSupplier() {
    // One read serves the contact window and both ledgers. With no current row the contacts are
    // told null.
    std::unique_ptr<DO3Toimitta> supplier = ReadCurrentSupplier();
    FollowContacts(supplier.get());
    for (QPointer<QWidget>* ledger : {&PayablesWindow, &PaidWindow}) {
        // FollowSupplierLedger ignores a null supplier, so an open ledger would go on showing the
        // previous one; on an empty list it is closed instead.
        if (supplier)
            FollowSupplierLedger(*ledger, supplier.get());
        else if (*ledger != nullptr)
            (*ledger)->close();
    }
}

void TUIL3ToimittaA::RowChanged() {
    TUIL3Toimitta::RowChanged();
    // Moving through the rows costs no extra supplier read unless a window that depends on the row
    // is open.
    if (ContactWindow || PayablesWindow || PaidWindow)
        FollowCurrentSupplier();
}

std::unique_ptr<TVEK3Editdb> TUIL3ToimittaA::CreateEditor(std::uint8_t isNew) {
    // The card receives the business object's own supplier, not a fresh read like the ledgers get,
    // so its edits land in the object the business works with.
    return std::make_unique<TUIE3Toimitta>(this, isNew, SupplierBusiness()->Supplier(), SupplierBusiness());
}

void TUIL3ToimittaA::ShowExtraMenus(bool visible) {
    // Hiding covers realphabetising, the old-orders submenu and mail; the contacts and memo
    // entries are not touched. The toolbars are arranged again afterwards because the set of
    // visible actions has changed.
    for (QAction* item : {MenuMN2, MenuMAakkos, MenuNVanhat->menuAction(), MenuNVeloista, MenuNMaksetuista,
                          MenuSSahkoposti, TBSahkoposti})
        item->setVisible(visible);
    ArrangeToolbars();
}

} // namespace orvel
