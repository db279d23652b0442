#pragma once

#include "core/diagnostics.h"
#include "core/message_presenter.h"
#include "core/settings_file.h"
#include "core/settings_values.h"
#include "core/wait_cursor.h"
#include "data/finance/outgoing_files.h"
#include "data/frames/older_database.h"
#include "data/frames/older_layout.h"
#include "data/frames/table_frame.h"
#include "data/products/stock_save.h"
#include "data/purchases/purchase_records.h"
#include "data/registers/login_hash.h"
#include "data/registers/number_series.h"
#include "data/registers/vat_rate_table.h"
#include "data/settings/settings_store.h"
#include "data/settings/store_configuration.h"
#include "list_print/print_factory.h"
#include "platform/print/preview/print_preview.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/help.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/startup/startup.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace orvel {

// Every piece of process-wide state of the program, in one list. Each is set
// by the start-up (or the session) once and replaced by tests, through a
// setter that returns the value it replaces, so that ScopedOverride
// (core/scoped_override.h) can put it back. A new global setter, registry or
// mutable static belongs in this list (tests/shell/startup/process_state_test.cpp
// fails until it is) and, when this floor can reach it, in
// ProcessStateSnapshot.
//
//   what                                  set with                            declared in
//   message presenter                     SetPresenter                        core/message_presenter.h
//   wait-cursor hook                      SetWaitCursorHook                   core/wait_cursor.h
//   settings load hook                    SetLoadAllSettingsHook              core/settings_file.h
//   programming-error handler             SetProgrammingErrorHandler          core/diagnostics.h
//   settings values                       Settings(), ResetSettings           core/settings_values.h
//   store server of new connections       store::SetDefaultServer             platform/store/driver.h
//   busy timeout of new connections       store::SetDefaultBusyTimeout        platform/store/driver.h
//   commits waiting for the disk          store::SetCommitsReachDisk          platform/store/commit_sync.h
//   print dialog chooser                  SetPrintDialogChooser               platform/print/preview/print_preview.h
//   default database of frames            SetDefaultDatabaseProvider          data/frames/table_frame.h
//   session                               GetSession, FreeSession             data/session.h
//   register registries                   follow the default database         data/registers/register_registries.h
//   number-series wait                    SetNumberSeriesWait                 data/registers/number_series.h
//   wait for a product row held elsewhere SetStockRowWait                     data/products/stock_save.h
//   cost of new password hashes           SetNewLoginHashCost                 data/registers/login_hash.h
//   VAT rates of the VAT codes            VatRateTable                        data/registers/vat_rate_table.h
//   settings clock                        SetSettingsClock                    data/settings/settings_store.h
//   older-store sources (connection,      SetOlderStoreConnectionSource,      data/frames/older_database.h
//     alias directory, user name)           SetOlderStoreAliasDirectorySource,
//                                           SetOlderStoreUserNameSource
//   older change-stamp clock              SetOlderStampClock                  data/frames/older_layout.h
//   supplier look-ups of purchases        SetSupplierAccess                   data/purchases/purchase_records.h
//   steps of outgoing files               SetOutgoingFileStepHook             data/finance/outgoing_files.h
//   default network directory             SetDefaultNetworkDirectory,         data/settings/store_configuration.h
//                                           SetDefaultNetworkDirectoryState
//   list print output                     SetListPrintOutput                  list_print/print_factory.h
//   grid print factory                    InstallGridPrintFactory             shell/lists/grid_print.h
//   picker builders                       SetPickerBuilder, SetPickerBuilders shell/lists/picker_factory.h
//   menu windows and dialogs              RegisterMenuWindowClass,            shell/menus/menu_window_registry.h
//                                           RegisterMenuDialogClass, RegisterMenuWindow,
//                                           RegisterMenuDialog, SetMenuRegistrations
//   help opener                           SetHelpOpener                       shell/menus/help.h
//   directories dialog factory            SetDirectoriesDialogFactory         shell/startup/startup.h
//   print-settings hooks (layout picker,  SetLayoutPickerHook,                registers/print_settings_dialog.h
//     font chooser, waybill defaults)       SetFontChooserHook, SetWaybillDefaultsHook
//   remembered sort order of a register   SortByText of each register list    registers/*_register.h,
//     list                                                                      registers/code_register_list.h
//   current accounting period             CurrentAccountingPeriod             registers/accounts_lookup.h
//   printer and preview of sales prints   SetSalesPrinterSink,                printing/salesdocs/
//                                           SetSalesPreviewSink                   sales_print_controller.h
//   editor of sales orders                RegisterSalesOrderEditor            sales/stagelists/
//                                                                                 sales_order_editor_hook.h
//   purchase-order print                  SetPurchaseOrderPrint               purchasing/model/
//                                                                                 purchase_order_window.h
//   printer and preview of order prints   SetDocumentPrinterSink,             printing/documentform/
//                                           SetDocumentPreviewSink                print_output.h
//   weight window of the stage lists      RegisterDocumentWeightWindow        sales/stagelists/
//                                                                                 document_weight_hook.h
//   work tables claimed by open reports   ClaimedWorkTables                   reports/framework/report_window.cpp
//   serial-number search of products      SetProductSerialSearch              products/product_serials.h
//   ledger windows of one customer        RegisterCustomerLedgerWindows,      parties/customers/
//     and its sales view                    RegisterCustomerSalesWindow           customer_ledger_hook.h
//   invoice windows of one supplier       RegisterSupplierLedgerWindows       parties/suppliers/
//                                                                                 supplier_ledger_hook.h
//
// The session and the registries are not copied: a session is made on demand
// and freed by FreeSession, and the registries empty themselves when the
// default database is replaced. The grid print factory is owned by whoever
// installed it and is put back by the ScopedOverride that replaced it. The
// items of the registers and reports are above this floor: a test that
// changes one holds a ScopedOverride or ScopedRestore for it, and an open
// report gives its claim back when it closes.

// The replaceable state above that this floor reaches, taken when made and
// put back by Restore (the test guard of tests/support does this around every
// test).
class ProcessStateSnapshot {
public:
    ProcessStateSnapshot();
    void Restore() const;

private:
    MessagePresenter* presenter_;
    std::function<void(bool)> waitCursorHook_;
    LoadAllSettingsHook loadAllSettingsHook_;
    ProgrammingErrorHandler programmingErrorHandler_;
    SettingsValues settings_;
    QString defaultServer_;
    int busyTimeout_;
    std::function<TVEK3Database*()> databaseProvider_;
    NumberSeriesWait numberSeriesWait_;
    StockRowWait stockRowWait_;
    SettingsClock settingsClock_;
    OlderStoreConnectionSource olderConnectionSource_;
    OlderStoreAliasDirectorySource olderAliasDirectorySource_;
    OlderStoreUserNameSource olderUserNameSource_;
    OlderStampClock olderStampClock_;
    SupplierAccess supplierAccess_;
    OutgoingFileStepHook outgoingFileStepHook_;
    std::optional<QString> networkDirectory_;
    ListPrintOutput* listPrintOutput_;
    PickerBuilders pickerBuilders_;
    MenuRegistrations menuRegistrations_;
    HelpOpener helpOpener_;
    DirectoriesDialogFactory directoriesDialogFactory_;
    PrintDialogChooser printDialogChooser_;
    LoginHashCost loginHashCost_;
    std::array<VatRate, kVatRateEntries> vatRates_;
};

} // namespace orvel
