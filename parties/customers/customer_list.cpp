/*
 * Fits the shared party list to customers by supplying its texts, business object, row reading and
 * filter prompt. The constructor hands the text table to the base, keeps pointers to some of the
 * base's menu items and then builds the list. CreateBusinessObject decides the concrete types, and
 * the unchecked casts in the other methods depend on them.
 */
#include "parties/customers/customer_list.h"

#include "core/message_catalogue.h"
#include "data/parties/party_business.h"
#include "data/parties/party_views.h"
#include "parties/customers/customer_filter_prompt.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

// The six search prompts and the six search menu items stand in the same order, so an entry moved
// in one block must move in the other.
const PartyListTexts kCustomerList{
    "TUIL3Asiakas",
    "Asiakkaat",
    ListWindowId::TUIL3Asiakas,
    "ASIAKASNO",
    "Asiak.no",
    "Asiakas",
    {{{"Haetaan asiakasta aakkostekijällä", "Anna aakkostekijä", 30, 1},
      {"Haetaan asiakasta asiakasnumerolla", "Anna asiakasnumero", 6, 0},
      {"Haetaan asiakasta postinumerolla", "Anna postinumero", 5, 0},
      {"Haetaan asiakasta nimellä tai nimen osalla", "Anna nimi tai nimen osa", 30, 1},
      {"Haetaan asiakasta postitoimipaikalla", "Anna postitoimipaikka", 30, 1},
      {"Haetaan asiakasta puhelinnumerolla", "Anna puhelinnumero", 20, 1}}},
    {{{"MenuHAakkos", "&Aakkostekijällä"},
      {"MenuHNumero", "A&sia&kasnumerolla"},
      {"MenuHPostino", "&Postinumerolla"},
      {"MenuHNimi", "Asiakas&nimellä"},
      {"MenuHPostitoimi", "Postitoi&mipaikalla"},
      {"MenuHPuhelin", "P&uhelinumerolla"}}},
    {"MenuLNumero", "&Asiakasnumerolla"},
    {"MenuLKaikki", "&Kaikki asiakkaat"},
    {"MenuLValinta", "&Myyjä / Asiakasryhmä"},
    {"MenuLAktiiviset", "Aktii&viset asiakkaat"},
    {"MenuLEiaktiiviset", "&Ei aktiiviset asiakkaat"},
    "Asiakkaan aakkostustekijä ja asiakasnumero",
    "Asiakasnumero",
    kErrorCustomerNumberTaken,
    ListWindowId::TUIL3Asiahenk,
};

} // namespace

TUIL3Asiakas::TUIL3Asiakas(QWidget* owner) : PartyList(owner, kCustomerList) {
    // The indexes follow the menu block of kCustomerList: 1 is the number, 3 the name and 5 the
    // phone search. Reordering that block would make these pointers name other items.
    MenuHNumero = SearchItems[1];
    MenuHNimi = SearchItems[3];
    MenuHPuhelin = SearchItems[5];
    MenuLNumero = NumberSortItem;
    MenuLValinta = SelectionItem;
    // Virtual calls made from here reach the overrides of this class, but not yet those of
    // TUIL3AsiakasA, whose constructor body runs later.
    BuildList();
}

TUIL3Asiakas::~TUIL3Asiakas() = default;

std::unique_ptr<CVEK3Business> TUIL3Asiakas::CreateBusinessObject() {
    auto view = std::make_unique<TDV3Asiakas>();
    // The bare pointer is taken before the view is moved into the business object. It owns nothing
    // and must not be used after the view is gone.
    view_ = view.get();
    SetPartyView(view_, view_);
    return std::make_unique<CBUS3Asiakas>(std::move(view));
}

CBUS3Asiakas* TUIL3Asiakas::CustomerBusiness() const {
    return static_cast<CBUS3Asiakas*>(Business.get());
}

std::unique_ptr<DO3Asiakas> TUIL3Asiakas::ReadCurrentCustomer() {
    if (IsEmpty())
        return nullptr;
    return static_cast<CDAO3Asiakas*>(Business->GetDao())->ReadCurrent();
}

std::unique_ptr<DO3Sidosdet> TUIL3Asiakas::ReadCurrentParty() {
    return ReadCurrentCustomer();
}

// The party must be a DO3Asiakas, as ReadCurrentParty returns; the cast does not check it.
PartyList::RoleFields TUIL3Asiakas::RoleFieldsOf(DO3Sidosdet& party) {
    auto& customer = static_cast<DO3Asiakas&>(party);
    return {customer.ASIAKASNO, customer.Group};
}

bool TUIL3Asiakas::AskSelection() {
    TUIP3Asiaksuod prompt(this);
    // Cancelling returns before Selection is touched, so the earlier filter values stay.
    if (prompt.exec() != QDialog::Accepted)
        return false;
    Selection.salespersonId = prompt.SalespersonId();
    Selection.firstGroup = prompt.FirstGroup();
    Selection.lastGroup = prompt.LastGroup();
    return true;
}

} // namespace orvel
