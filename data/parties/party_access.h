#pragma once

namespace orvel {

// Gives the older purchase records their suppliers from the party layer: new
// supplier objects are DO3Toimitta, and a supplier is found by id through
// CDAO3Toimitta::FindById without a message. Called once at start-up.
void InstallPartyAccess();

} // namespace orvel
