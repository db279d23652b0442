#pragma once

namespace orvel {

// Registers the VAT-rate change tool (window 113) with the main menu.
void RegisterVatChangeWindow();

} // namespace orvel
