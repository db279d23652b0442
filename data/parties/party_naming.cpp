/*
 * Joins two trimmed names; an empty NIMI2 still leaves the space.
 */
#include "data/parties/party_naming.h"

namespace orvel {

QString FormatPartyName(const DO3Sidos* party) {
    if (party == nullptr)
        return {};
    return party->NIMI.trimmed() + QLatin1Char(' ') + party->NIMI2.trimmed();
}

} // namespace orvel
