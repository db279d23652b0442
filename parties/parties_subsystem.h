#pragma once

namespace orvel {

// Registers the windows and pickers of customers, suppliers, contacts,
// mailing lists and customer prices with the menus; called once at start-up.
void InitPartiesSubsystem();

// Each family registers its own windows; InitPartiesSubsystem calls them all.
void RegisterCustomerWindows();
void RegisterSupplierWindows();
void RegisterMailingWindows();
void RegisterCustomerPriceWindows();

} // namespace orvel
