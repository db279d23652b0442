/*
 * Fits the shared group list, group editor and group-range prompt to suppliers. List and editor
 * are both constructed from one constant table, which also carries the function that makes the
 * editor, so the shared code needs no knowledge of the supplier classes. The range prompt passes
 * its texts directly.
 */
#include "parties/suppliers/supplier_groups.h"

#include "data/parties/party_minor_objects.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

// The party type here and the one given to TUIP3Toimitsuod must agree, so that list and range
// prompt concern the same groups.
const PartyGroupTexts kSupplierGroups{PartyType::Supplier,
                                      "TUIL3Toimryhm",
                                      "TUIE3Toimryhm",
                                      "Toimittajaryhmät",
                                      ListWindowId::TUIL3Toimryhm,
                                      "Toimittajaryhmä",
                                      "Haetaan toimittajaryhmää",
                                      &MakeGroupEditor<TUIE3Toimryhm>};

} // namespace

TUIL3Toimryhm::TUIL3Toimryhm(QWidget* owner) : PartyGroupList(owner, kSupplierGroups) {}

TUIE3Toimryhm::TUIE3Toimryhm(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode)
    : PartyGroupEditor(ownerList, group, newMode, kSupplierGroups) {}

TUIP3Toimitsuod::TUIP3Toimitsuod(QWidget* owner)
    : PartyGroupRangePrompt(owner, PartyType::Supplier, QStringLiteral("TUIP3Toimitsuod"),
                            QStringLiteral("Toimittajavalinta"), QStringLiteral("Toimittajaryhmästä"),
                            QStringLiteral("Toimittajaryhmään")) {}

} // namespace orvel
