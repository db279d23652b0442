/*
 * Sets up the shared group-range prompt for customers by handing its base the party type, object
 * name, title and field labels.
 */
#include "parties/customers/customer_group_range_prompt.h"

#include "data/parties/party_minor_objects.h"

namespace orvel {

TUIP3Asiaryhm::TUIP3Asiaryhm(QWidget* owner)
    : PartyGroupRangePrompt(owner, PartyType::Customer, QStringLiteral("TUIP3Asiaryhm"),
                            QStringLiteral("Valitse asiakasryhmät"), QStringLiteral("Asiakasryhmästä"),
                            QStringLiteral("Asiakasryhmään")) {}

} // namespace orvel
