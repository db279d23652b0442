#pragma once

namespace orvel {

// Registers the order list's group picker, the arrival list and the unpriced
// arrivals with the main menu.
void RegisterReceivingWindows();

} // namespace orvel
