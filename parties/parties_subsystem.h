#pragma once

namespace orvel {

// Registers the windows and pickers of customers, suppliers, contacts and
// mailing lists with the menus; called once at start-up. The customer-price
// window (204) opens from the customer list, not from a menu command, so it is
// no menu window.
void InitPartiesSubsystem();

// Each family registers its own windows; InitPartiesSubsystem calls them all.
void RegisterCustomerWindows();
void RegisterSupplierWindows();
void RegisterMailingWindows();

} // namespace orvel
