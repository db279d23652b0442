/*
 * Fits the shared party memo window to customers: gives it the texts and an empty customer to
 * start with, and reads and stores the customer's show-on-order flag.
 */
#include "parties/customers/customer_memo.h"

#include "data/parties/party_daos.h"
#include "shell/menus/window_ids.h"

namespace orvel {

TUIM3Asiakas::TUIM3Asiakas(QWidget* owner)
    : PartyMemoWindow(owner,
                      {"TUIM3Asiakas", ListWindowId::TUIM3Asiakas, "Asiakkaan muistio", "Asiakas",
                       "Näytä avattaessa myyntitilaus", "customer"},
                      std::make_unique<DO3Asiakas>()) {}

int TUIM3Asiakas::LoadPartyMemo(const DO3Asiakas* customer) {
    return LoadMemo(customer);
}

bool TUIM3Asiakas::ShowFlag() const {
    // The unchecked cast relies on the held party being a DO3Asiakas, as the constructor supplies.
    return static_cast<const DO3Asiakas*>(Party())->Flags.ShowMemoOnOrder;
}

int TUIM3Asiakas::StoreShowFlag(std::int32_t partyId, bool on) {
    // Stores by id only; the flag in the held customer is not changed here.
    return CDAO3Asiakas::SetShowMemoOnOrder(partyId, on);
}

} // namespace orvel
