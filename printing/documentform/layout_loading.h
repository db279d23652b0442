#pragma once

#include <cstdint>
#include <memory>

namespace orvel {

class CVEK3Oblist;

// The party's own layout of the print type (SIDOSLOMAKE): its layout id, or 0
// for none and for party 0.
std::int32_t PartyLayoutId(std::int32_t partyId, std::int16_t printType);

// The field rows of a layout, read by id when one is given, else by print type
// and number. Null when the layout is not found (the register's not-found
// message is shown) or its rows cannot be listed (logged); found is then set
// apart from the two cases.
std::unique_ptr<CVEK3Oblist> ReadLayoutFields(std::int16_t printType, std::int16_t number, std::int32_t layoutId,
                                              bool* found = nullptr);

} // namespace orvel
