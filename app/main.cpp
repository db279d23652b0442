#include "core/heap_tuning.h"
#include "finance/finance_subsystem.h"
#include "parties/parties_subsystem.h"
#include "printing/purchase/purchase_order_print.h"
#include "products/products_subsystem.h"
#include "purchasing_windows/lists/purchase_stage_lists.h"
#include "purchasing_windows/order_window/purchase_order_registration.h"
#include "purchasing_windows/payables/payables_registration.h"
#include "purchasing_windows/receiving/purchase_order_services_factory.h"
#include "purchasing_windows/receiving/receiving_registration.h"
#include "purchasing_windows/vat_change/vat_change_registration.h"
#include "registers/registers_subsystem.h"
#include "registers/settings_dialogs_registry.h"
#include "reports/reports_subsystem.h"
#include "reports/terminal/order_terminal_window.h"
#include "sales_windows/offer_editor/offer_editor_registration.h"
#include "sales_windows/offer_lists/offer_list_windows.h"
#include "sales_windows/order_window/order_window_registration.h"
#include "sales_windows/payments/payment_list_window.h"
#include "sales_windows/stage_windows/stage_windows.h"
#include "shell/startup/application_services.h"
#include "shell/startup/program_entry.h"

int main(int argc, char** argv) {
    orvel::KeepFreedHeapForReuse();
    // Every process-wide service and registry lives in this one object and
    // is given back when main returns.
    const orvel::ApplicationServices services;
    // Each subsystem library registers the windows its menu commands open
    // (RegisterMenuWindow, RegisterMenuDialog in shell/menus/menu_window_registry.h)
    // from an init function of its own, called here before the program starts;
    // a command whose window no library registers stays disabled.
    orvel::InitRegistersSubsystem();
    orvel::RegisterSettingsDialogs();
    orvel::InitPartiesSubsystem();
    orvel::InitProductsSubsystem();
    orvel::RegisterSalesOrderWindows();
    orvel::RegisterOfferEditorWindow();
    orvel::InitSalesStageWindows(orvel::OpenOrderTerminalWindow);
    orvel::InitPaymentWindows();
    orvel::InitOfferListWindows();
    orvel::InitReportsSubsystem();
    orvel::InitFinanceSubsystem();
    orvel::InitPayablesWindows();
    orvel::InstallPurchaseOrderPrint();
    orvel::RegisterPurchaseOrderWindows(orvel::MakePurchaseOrderWindowServices());
    orvel::RegisterPurchaseStageLists(orvel::MakePurchaseOrderWindowServices(), orvel::OpenOrderTerminalWindow);
    orvel::RegisterReceivingWindows();
    orvel::RegisterVatChangeWindow();
    return orvel::RunProgram(argc, argv);
}
