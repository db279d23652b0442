/*
 * Adapts the shared memo window to suppliers: the constructor hands the base its texts and an
 * empty DO3Toimitta to work on, and two overrides read and store the flag for showing the memo on
 * an order.
 */
#include "parties/suppliers/supplier_memo.h"

#include "data/parties/party_daos.h"

namespace orvel {

namespace {

// The supplier memo's window id.
constexpr int kSupplierMemoWindow = 227;

} // namespace

TUIM3Toimitta::TUIM3Toimitta(QWidget* owner)
    : PartyMemoWindow(owner,
                      {"TUIM3Toimitta", kSupplierMemoWindow, "Toimittajan muistio", "Toimittaja",
                       "Näytä avattaessa ostotilaus", "supplier"},
                      std::make_unique<DO3Toimitta>()) {}

int TUIM3Toimitta::LoadPartyMemo(const DO3Toimitta* supplier) {
    return LoadMemo(supplier);
}

bool TUIM3Toimitta::ShowFlag() const {
    // The cast relies on the constructor having given the base a DO3Toimitta.
    return static_cast<const DO3Toimitta*>(Party())->Flags.ShowMemoOnOrder;
}

int TUIM3Toimitta::StoreShowFlag(std::int32_t partyId, bool on) {
    return CDAO3Toimitta::SetShowMemoOnOrder(partyId, on);
}

} // namespace orvel
