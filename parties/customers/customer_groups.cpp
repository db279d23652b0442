/*
 * Fits the shared party-group list and editor to customers: both constructors hand their base the
 * same constant table of texts, window id and editor maker.
 */
#include "parties/customers/customer_groups.h"

#include "data/parties/party_minor_objects.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

const PartyGroupTexts kCustomerGroups{
    PartyType::Customer,         "TUIL3Asiaryhm", "TUIE3Asiaryhm",         "Asiakasryhmät",
    ListWindowId::TUIL3Asiaryhm, "Asiakasryhmä",  "Haetaan asiakasryhmää", &MakeGroupEditor<TUIE3Asiaryhm>};

} // namespace

TUIL3Asiaryhm::TUIL3Asiaryhm(QWidget* owner) : PartyGroupList(owner, kCustomerGroups) {}

// Uses the same table as the list, so the two agree on party type and texts.
TUIE3Asiaryhm::TUIE3Asiaryhm(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode)
    : PartyGroupEditor(ownerList, group, newMode, kCustomerGroups) {}

} // namespace orvel
