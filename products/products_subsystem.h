#pragma once

namespace orvel {

// Registers the windows and pickers of products and stock; called once at
// start-up.
void InitProductsSubsystem();

// Each family registers its own windows; InitProductsSubsystem calls them all.
void RegisterStockGroupWindows();

} // namespace orvel
