#pragma once

#include "data/parties/party_objects.h"

#include <QString>

namespace orvel {

// A party's name as lists and headers show it: trimmed NIMI, a space and
// trimmed NIMI2. Empty for no party.
QString FormatPartyName(const DO3Sidos* party);

} // namespace orvel
