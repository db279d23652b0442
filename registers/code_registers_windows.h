#pragma once

namespace orvel {

// The lists of currencies, delivery terms and methods, titles, sales
// districts, staff and recycling fees: with the main menu's window registry
// (their window ids) and as the pickers of the picker factory.
void RegisterCodeRegisterWindows();
void InstallCodeRegisterPickers();

} // namespace orvel
